/*
 * Takes one correction entry through five text boxes and writes it to the PastaControlo database.
 * The first show event runs Form_Load, which for an existing entry keeps both the record (m_lido)
 * and the texts shown (m_carregados). Command1_Click passes the boxes through LeCaixas, which
 * checks them and drops unchanged fields, and then through Grava, which checks lengths and inserts
 * or alters. The dialog closes only when both succeed or when the entry turns out to be gone;
 * Command2_Click closes it at once.
 */
#include "costcontrol/sheet/frmControleLancamentosClientes2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/FichaObra.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Its text takes the box's name, the length typed and the limit, in that order.
constexpr int kLancamentoTextoLongo = 6185;
constexpr int kLancamentoCaixaVazia = 6191;
constexpr int kLancamentoNaoNumero = 6192;
constexpr int kLancamentoNaoData = 6193;

// The common index of Caixas(), Label, m_carregados and the captions below, so their orders must
// agree. Object names count from 1: CaixaValor is 3, its box is Text4.
enum CaixaLancamento { CaixaCliente, CaixaObra, CaixaDescricao, CaixaValor, CaixaData };

const int lancamentoLegendas[] = {8334, 7228, 8335, 8336, 8337};
// The field names given to CorrecoesClientes::Limite, indexed by CaixaCliente to CaixaDescricao.
const char *const lancamentoCamposTexto[] = {"cliente", "obra", "descricao"};

void lancamentoAvisa(const QString &mensagem)
{
    MsgBoxCentrada::MostraMensagem(mensagem, MsgBoxCentrada::Aviso);
}

} // namespace

frmControleLancamentosClientes2::frmControleLancamentosClientes2(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleLancamentosClientes2"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8338));
    auto *caixas = new QFormLayout;
    std::array<QLineEdit *, 5> campos{};
    for (std::size_t i = 0; i < campos.size(); ++i) {
        campos[i] = new QLineEdit(this);
        campos[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        Label[i] = new QLabel(Linguagens2::Traduz(lancamentoLegendas[i]), this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Label[i]->setBuddy(campos[i]);
        caixas->addRow(Label[i], campos[i]);
    }
    Text1 = campos[CaixaCliente];
    Text2 = campos[CaixaObra];
    Text3 = campos[CaixaDescricao];
    Text4 = campos[CaixaValor];
    Text5 = campos[CaixaData];
    // Without this the key presses of the amount box would not reach eventFilter.
    Text4->installEventFilter(this);

    Command1 = CommandB::Novo(Linguagens2::Traduz(5543), "Command1", this, true);
    Command2 = CommandB::Novo(Linguagens2::Traduz(220), "Command2", this, true);
    auto *botoes = BarraBotoes::Linha({Command1, Command2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caixas);
    layout->addStretch();
    layout->addLayout(botoes);

    const QString nome = objectName();
    connect(Command1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Command1_Click", [&] { Command1_Click(); }); });
    connect(Command2, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Command2_Click", [&] { Command2_Click(); }); });
    resize(420, sizeHint().height());
}

// Loading waits for the first show because Editar and Id are set after construction.
void frmControleLancamentosClientes2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can be shown more than once; loading again would overwrite what the user has typed.
    if (m_carregada)
        return;
    // Set before the load, so a show event arriving while a message is open cannot start a second
    // one.
    m_carregada = true;
    GuardaEvento(objectName(), "Form_Load", [&] { Form_Load(); });
}

// Also called by Grava, to show an entry again after a save that did not go through. For a new
// entry it only applies the style.
void frmControleLancamentosClientes2::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    if (!Editar)
        return;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    // Stays empty both when the entry no longer exists and when the read fails. Each case has
    // shown its own message by the time it is tested below.
    std::optional<CorrecoesClientes::Lancamento> lancamento;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        lancamento = CorrecoesClientes::Le(base, Id);
        if (!lancamento)
            MensagemGravacao::AvisaEliminado();
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
    if (!lancamento) {
        // Nothing to change: the dialog goes once the message has been read.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        // The close is queued, so it runs from the event loop once the current handler has
        // returned, not in the middle of the show event.
        return;
    }
    // The amount in full, as typed back it reads the same number; a Null field shows empty.
    const QString valor = lancamento->valor.isNull() ? QString() : FuncoesPublicas::FormataQuantidade(lancamento->valor.toDouble(), 15);
    const QString data = lancamento->data.isNull() ? QString() : FichaObraTexto::MostraData(lancamento->data.toDate().date());
    // Record and texts are replaced together, so a later save compares with the same state the
    // user sees.
    m_lido = lancamento;
    m_carregados = {lancamento->cliente.toText(), lancamento->obra.toText(), lancamento->descricao.toText(), valor, data};
    const std::array<QLineEdit *, 5> caixas = Caixas();
    for (std::size_t i = 0; i < caixas.size(); ++i)
        caixas[i]->setText(m_carregados[i]);
}

// Describes the fields for the save messages: stored name, caption and a formatter. Amount and
// date use the same formats as Form_Load, so a message shows them as the boxes do; text fields
// carry an empty function.
std::vector<MensagemGravacao::Campo> frmControleLancamentosClientes2::CamposMostrados() const
{
    const auto valor = [](const db::Value &v) { return FuncoesPublicas::FormataQuantidade(v.toDouble(), 15); };
    const auto data = [](const db::Value &v) { return FichaObraTexto::MostraData(v.toDate().date()); };
    static const char *const nomes[] = {"cliente", "obra", "descricao", "valor", "data"};
    std::vector<MensagemGravacao::Campo> campos;
    for (int i = CaixaCliente; i <= CaixaData; ++i)
        campos.push_back({QString::fromLatin1(nomes[i]), NomeCaixa(i),
                          i == CaixaValor ? std::function<QString(const db::Value &)>(valor)
                          : i == CaixaData ? std::function<QString(const db::Value &)>(data)
                                           : std::function<QString(const db::Value &)>()});
    return campos;
}

QString frmControleLancamentosClientes2::NomeCaixa(int caixa) const
{
    QString nome = Label[std::size_t(caixa)]->text();
    if (nome.endsWith(QLatin1Char(':')))
        nome.chop(1);
    return nome;
}

bool frmControleLancamentosClientes2::eventFilter(QObject *objecto, QEvent *evento)
{
    // "." types the user's decimal separator in the amount, whichever the regional settings use.
    if (objecto == Text4 && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Combinations with Ctrl or Alt are left alone, so shortcuts still work.
        if (tecla->text() == QLatin1String(".") && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // insert() replaces a selection, as typing does. With a comma as separator, "12"
            // followed by "." becomes "12,"; returning true then stops the point itself from being
            // typed.
            Text4->insert(FuncoesPublicas::regionalSettings().decimalPoint());
            return true;
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

// Checks in a fixed order: empty boxes, amount, size of the amount, date. The first fault shows
// its message, puts the focus in that box and ends the check.
std::optional<CorrecoesClientes::Campos> frmControleLancamentosClientes2::LeCaixas()
{
    const std::array<QLineEdit *, 5> caixas = Caixas();
    // Blanks alone count as empty. The rule covers changes too, so an entry with a Null field
    // needs that box filled before it can be saved.
    for (std::size_t i = 0; i < caixas.size(); ++i)
        if (caixas[i]->text().trimmed().isEmpty()) {
            lancamentoAvisa(Linguagens2::Traduz(kLancamentoCaixaVazia).arg(NomeCaixa(int(i))));
            caixas[i]->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
    const std::optional<double> valor = FuncoesPublicas::LeNumero(Text4->text());
    if (!valor) {
        lancamentoAvisa(Linguagens2::Traduz(kLancamentoNaoNumero).arg(Text4->text(), NomeCaixa(CaixaValor)));
        Text4->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Text can read as a number and still be refused here, with a message of its own.
    if (!FuncoesPublicas::MontanteAceite(*valor)) {
        FuncoesPublicas::AvisaNumeroGrande(Text4->text());
        Text4->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    const QDate data = FichaObraTexto::Data(Text5->text());
    if (!data.isValid()) {
        lancamentoAvisa(Linguagens2::Traduz(kLancamentoNaoData).arg(Text5->text(), NomeCaixa(CaixaData)));
        Text5->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    CorrecoesClientes::Campos campos;
    campos.cliente = Text1->text();
    campos.obra = Text2->text();
    campos.descricao = Text3->text();
    campos.valor = *valor;
    campos.data = data;
    // Texts are compared, not values: an amount shown as 12.5 and retyped as 12.50 counts as
    // changed, while one edited and put back does not.
    if (Editar) {
        // Only what the user changed is written: an amount left as shown keeps every decimal.
        if (Text1->text() == m_carregados[CaixaCliente])
            campos.cliente.reset();
        if (Text2->text() == m_carregados[CaixaObra])
            campos.obra.reset();
        if (Text3->text() == m_carregados[CaixaDescricao])
            campos.descricao.reset();
        if (Text4->text() == m_carregados[CaixaValor])
            campos.valor.reset();
        if (Text5->text() == m_carregados[CaixaData])
            campos.data.reset();
    }
    // After an edit that changed nothing, every field is empty here.
    return campos;
}

// True lets the dialog close, which includes an entry deleted meanwhile; false keeps it open.
bool frmControleLancamentosClientes2::Grava(const CorrecoesClientes::Campos &campos)
{
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // A field left unchanged is empty here, counts as length 0 and so passes the limit check.
        const std::optional<QString> textos[] = {campos.cliente, campos.obra, campos.descricao};
        for (int i = CaixaCliente; i <= CaixaDescricao; ++i) {
            const int limite = CorrecoesClientes::Limite(base, QString::fromLatin1(lancamentoCamposTexto[i]));
            // Counts code points, not UTF-16 units: a character outside the basic plane counts as
            // 1, where QString::size() gives 2.
            const qsizetype comprimento = textos[i] ? textos[i]->toUcs4().size() : 0;
            // A limit of 0 or less means no check.
            if (limite > 0 && comprimento > limite) {
                lancamentoAvisa(Linguagens2::Traduz(kLancamentoTextoLongo).arg(NomeCaixa(i), QString::number(comprimento), QString::number(limite)));
                Caixas()[std::size_t(i)]->setFocus(Qt::OtherFocusReason);
                return false;
            }
        }
        if (!Editar) {
            CorrecoesClientes::Insere(base, campos);
        } else if (m_lido) {
            const db::SaveResult r = CorrecoesClientes::Altera(base, *m_lido, campos);
            if (!MensagemGravacao::Avisa(r, CamposMostrados())) {
                // Deleted meanwhile there is nothing left to change; changed, it is shown as stored.
                if (r.outcome != db::SaveResult::Outcome::Gone) {
                    // Reads the entry again and replaces the typed texts, m_lido and m_carregados,
                    // so the next attempt starts from the stored state.
                    Form_Load();
                    return false;
                }
            }
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
        return false;
    }
    return true;
}

void frmControleLancamentosClientes2::Command1_Click()
{
    const std::optional<CorrecoesClientes::Campos> campos = LeCaixas();
    // Grava is reached only with checked fields, and a failure in either step leaves the window
    // open.
    if (!campos || !Grava(*campos))
        return;
    close();
}

void frmControleLancamentosClientes2::Command2_Click()
{
    close();
}
