/*
 * Collects the data of a new supplier, checks it and shows the result as a summary, without
 * writing a record. Ok_Click tests the required boxes, the postal code, the company folder and the
 * taxpayer number in that order, then obtains the next supplier code; the first failure shows a
 * message and leaves the dialog open. Apart from that, two buttons build web addresses from hosts
 * in the settings and open them through AbreEndereco, which reports failures for both.
 */
#include "costcontrol/sheet/frmControleNovoFornecedor.h"

#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// These three texts go with the messages below: the heading of the final summary, a failed web
// search and the summary itself.
constexpr int kFornecedorCriarNoPrograma = 6219;
constexpr int kFornecedorPesquisaFalhou = 6220;
constexpr int kFornecedorResumo = 6222;

const QString fornecedorApp = QStringLiteral("VidAdud");
const QString fornecedorSeccao = QStringLiteral("Settings");

// A host kept in the settings, reached over https only.
QUrl fornecedorEndereco(const char *chave, const char *omissao, const QString &caminho)
{
    // The setting holds a host alone; the scheme and the path are supplied here. Surrounding
    // blanks are dropped, since they would make the host invalid.
    const QString host = settings::GetSetting(fornecedorApp, fornecedorSeccao, QString::fromLatin1(chave), QString::fromLatin1(omissao)).trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // Strict mode refuses a value that is not a plain host, such as one with a slash or a space in
    // it, instead of trying to repair it.
    url.setHost(host, QUrl::StrictMode);
    url.setPath(caminho);
    // An empty URL is the sign for "not usable", which AbreEndereco answers by naming the setting.
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

frmControleNovoFornecedor::frmControleNovoFornecedor(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleNovoFornecedor"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8412));
    // Creates a box with its object name and hands its maximum length to LimiteTexto.
    const auto caixa = [this](const char *nome, int comprimento) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        LimiteTexto::Para(*t, comprimento);
        return t;
    };
    Text1 = caixa("Text1", 80);
    Text2 = caixa("Text2", 40);
    Text3 = caixa("Text3", 40);
    Text4 = caixa("Text4", 40);
    // Text5 and Text6 are the two parts of the postal code, as in 4700-123. The limit of 3 on the
    // second matches the division by 1000 in Ok_Click.
    Text5 = caixa("Text5", 4);
    Text6 = caixa("Text6", 3);
    Text7 = caixa("Text7", 35);
    Text8 = caixa("Text8", 9);
    Text9 = caixa("Text9", 9);
    Text10 = caixa("Text10", 9);
    Ok = CommandB::Novo(Linguagens2::Traduz(8254), "Ok", this);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this);
    pesquisagoogle = CommandB::Novo(Linguagens2::Traduz(8413), "pesquisagoogle", this);
    UserControl11 = CommandB::Novo(Linguagens2::Traduz(8414), "UserControl11", this);

    // The search captions are longer than a button's usual width.
    for (CommandB *b : {pesquisagoogle, UserControl11})
        b->setMinimumWidth(QFontMetrics(b->font()).horizontalAdvance(b->Caption()) + 24);
    auto *campos = new QGridLayout;
    const auto etiqueta = [this](int texto) { return new QLabel(Linguagens2::Traduz(texto), this); };
    campos->addWidget(etiqueta(8415), 0, 0);
    campos->addWidget(Text1, 0, 1, 1, 3);
    campos->addWidget(etiqueta(8416), 1, 0);
    campos->addWidget(Text2, 1, 1, 1, 3);
    campos->addWidget(Text3, 2, 1, 1, 3);
    campos->addWidget(Text4, 3, 1, 1, 3);
    campos->addWidget(etiqueta(8417), 4, 0);
    auto *postal = new QHBoxLayout;
    postal->addWidget(Text5);
    postal->addWidget(new QLabel(QStringLiteral("-"), this));
    postal->addWidget(Text6);
    postal->addWidget(Text7, 1);
    campos->addLayout(postal, 4, 1, 1, 3);
    campos->addWidget(etiqueta(8418), 5, 0);
    campos->addWidget(Text8, 5, 1);
    campos->addWidget(etiqueta(7316), 6, 0);
    campos->addWidget(Text9, 6, 1);
    campos->addWidget(etiqueta(7318), 7, 0);
    campos->addWidget(Text10, 7, 1);
    campos->addWidget(etiqueta(8419), 8, 0, 1, 4);
    // Spare width goes to the last column. The long boxes span it and grow, while Text8, Text9 and
    // Text10 sit in column 1 and stay short.
    campos->setColumnStretch(3, 1);
    auto *pesquisas = new QHBoxLayout;
    pesquisas->addWidget(pesquisagoogle);
    pesquisas->addWidget(UserControl11);
    pesquisas->addStretch();
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(pesquisas);
    layout->addStretch();
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, Cancelar);

    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Cancelar_Click", [&] { Cancelar_Click(); }); });
    connect(pesquisagoogle, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "pesquisagoogle_Click", [&] { pesquisagoogle_Click(); }); });
    connect(UserControl11, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "UserControl11_Click", [&] { UserControl11_Click(); }); });
    // The style comes before the resize, so that the size hint is worked out with the final font.
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // expandedTo() takes the larger value of each dimension: the window is at least 520 wide, and
    // the 0 leaves the height to the hints.
    resize(sizeHint().expandedTo(minimumSizeHint()).expandedTo(QSize(520, 0)));
}

void frmControleNovoFornecedor::Ok_Click()
{
    // Text3 and Text4, the further address lines, and Text9 and Text10 may stay empty.
    for (QLineEdit *t : {Text1, Text2, Text5, Text6, Text7, Text8})
        if (t->text().isEmpty()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8420), MsgBoxCentrada::Ok);
            return;
        }
    // The parts are read as numbers for the numeric postal code; the text form further down uses
    // them as typed.
    const std::optional<double> parte1 = FuncoesPublicas::LeNumero(Text5->text().trimmed());
    const std::optional<double> parte2 = FuncoesPublicas::LeNumero(Text6->text().trimmed());
    if (!parte1 || !parte2) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8421), MsgBoxCentrada::Ok);
        return;
    }
    // The folder is tested before its tables are opened, so a problem with it gets its own message
    // instead of a failed read.
    const QString pasta = LancamentosLedgora::PastaEmpresa();
    if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(pasta)) {
        MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
        return;
    }
    // Declared outside the try block because the summary needs it afterwards.
    qint64 codigo = 0;
    try {
        // A number already in use stops here with its holder's name, before a new code is looked
        // up.
        if (const std::optional<QString> dono = LancamentosLedgora::FornecedorComNif(pasta, Text8->text())) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8422) + QLatin1Char('\n') + *dono, MsgBoxCentrada::Ok);
            return;
        }
        // The code is read, not reserved, as the tables are not written from here.
        codigo = LancamentosLedgora::ProximoCodigoFornecedor(pasta);
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, pasta), MsgBoxCentrada::Aviso);
        return;
    }
    // The postal code as the outside program holds it: the two parts as one single-precision
    // number (4700 and 123 give 4700.123), and as text with the locality.
    const float nrcodpos = float(*parte1 + *parte2 / 1000);
    // Built from the typed text, which keeps the zeros a number loses: 4700 and 120 give
    // "4700-120" here, but 4700.12 as a number.
    const QString codpostal = Text5->text() + QLatin1Char('-') + Text6->text() + QLatin1Char(' ') + Text7->text();
    // Blank address lines are left out, so a filled Text2 and Text4 join as "A, B" without an
    // empty place between them.
    QStringList morada;
    for (QLineEdit *t : {Text2, Text3, Text4})
        if (!t->text().trimmed().isEmpty())
            morada << t->text();
    // One call with all the arguments replaces the markers in a single pass, so a "%1" typed in a
    // box stays as typed. Seven significant digits cover 4 + 3 digits and hide the
    // single-precision remainder: 4700.123 is held as 4700.123046875.
    const QString resumo = Linguagens2::Traduz(kFornecedorResumo)
                               .arg(QString::number(codigo), Text1->text(), morada.join(QStringLiteral(", ")),
                                    QString::number(nrcodpos, 'g', 7), codpostal, Text8->text(), Text9->text(), Text10->text());
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFornecedorCriarNoPrograma) + QStringLiteral("\n\n") + resumo, MsgBoxCentrada::Informacao);
    // Reached only when all the checks have passed; the earlier returns keep the window and its
    // texts.
    close();
}

void frmControleNovoFornecedor::Cancelar_Click()
{
    close();
}

// Reads Text1 at the moment of the call, so the search follows the name as typed so far, whether
// or not the other boxes are filled.
QUrl frmControleNovoFornecedor::EnderecoPesquisa() const
{
    QUrl url = fornecedorEndereco("PesquisaWebFornecedores", "www.google.com", QStringLiteral("/search"));
    if (url.isEmpty())
        return {};
    QUrlQuery consulta;
    // "&", "=", "#" and "+" in a name are encoded with the rest, so the name stays one value.
    QString termos = Text1->text() + QStringLiteral(" nif");
    // The percent sign must go first. Replaced later, it would encode the others' results again
    // and turn "&" into "%2526" instead of "%26". A "+" left as it is would commonly be read as a
    // space.
    termos.replace(QLatin1Char('%'), QStringLiteral("%25")).replace(QLatin1Char('&'), QStringLiteral("%26"))
        .replace(QLatin1Char('='), QStringLiteral("%3D")).replace(QLatin1Char('#'), QStringLiteral("%23"))
        .replace(QLatin1Char('+'), QStringLiteral("%2B"));
    consulta.addQueryItem(QStringLiteral("q"), termos);
    url.setQuery(consulta);
    return url;
}

// Uses no typed text, so it needs no instance.
QUrl frmControleNovoFornecedor::EnderecoRegisto()
{
    return fornecedorEndereco("PesquisaRegistoFornecedores", "publicacoes.mj.pt", QStringLiteral("/Pesquisa.aspx"));
}

void frmControleNovoFornecedor::AbreEndereco(const QUrl &endereco, const QString &chave)
{
    // An empty address is never passed to openWebPage. The message then names the setting to
    // correct; if the page fails to open, it shows the address instead.
    if (endereco.isEmpty() || !shell::openWebPage(endereco))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFornecedorPesquisaFalhou).arg(endereco.isEmpty() ? chave : endereco.toString()), MsgBoxCentrada::Aviso);
}

void frmControleNovoFornecedor::pesquisagoogle_Click()
{
    // The key must be the one EnderecoPesquisa reads, since the message shows it to the user.
    AbreEndereco(EnderecoPesquisa(), QStringLiteral("PesquisaWebFornecedores"));
}

void frmControleNovoFornecedor::UserControl11_Click()
{
    // Here too, the key repeats the one read in EnderecoRegisto.
    AbreEndereco(EnderecoRegisto(), QStringLiteral("PesquisaRegistoFornecedores"));
}
