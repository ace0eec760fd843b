#include "app/rights/AutorizacoesServidor.h"

#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "platform/secrets/SecretStore.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kServidorTitulo = 15761;
constexpr int kServidorNaPasta = 15762;
constexpr int kServidorNoServidor = 15763;
constexpr int kServidorRotuloServidor = 15764;
constexpr int kServidorRotuloPorta = 15765;
constexpr int kServidorRotuloBaseDados = 15766;
constexpr int kServidorRotuloUtilizador = 15767;
constexpr int kServidorRotuloPalavraPasse = 15768;
constexpr int kServidorRotuloCa = 15769;
constexpr int kServidorMudar = 15770;
constexpr int kServidorCopiar = 15771;
constexpr int kServidorPerguntaMudar = 15772;
constexpr int kServidorPerguntaDeixar = 15773;
constexpr int kServidorIncompleto = 15774;
constexpr int kServidorPorta = 15775;
constexpr int kServidorTituloPasta = 15776;
constexpr int kServidorEscolhaEmpresa = 15777;
constexpr int kServidorPalavraPasse = 15778;
constexpr int kServidorSemCa = 15779;
constexpr int kServidorSemCifra = 16205;
constexpr int kServidorAvisoSemCifra = 16206;
constexpr int kServidorSemCofre = 16207;
constexpr int kServidorMudancaFica = 16402;
constexpr int kServidorPerguntaMudarDoServidor = 17410;
constexpr int kServidorRotuloCertificado = 18410;
constexpr int kServidorConfiaCertificado = 18411;
constexpr int kServidorCertificadoNovo = 18412;
constexpr int kServidorCertificadoInvalido = 18413;

// The bar shown and the wait cursor while a move or a copy runs, both put back as it ends, by a
// failure thrown from its middle too: the dialog stays usable after it.
class QuadroProgresso
{
public:
    explicit QuadroProgresso(QProgressBar &barra) : m_barra(barra)
    {
        m_barra.setValue(0);
        m_barra.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~QuadroProgresso()
    {
        QApplication::restoreOverrideCursor();
        m_barra.hide();
    }
    QuadroProgresso(const QuadroProgresso &) = delete;
    QuadroProgresso &operator=(const QuadroProgresso &) = delete;

private:
    QProgressBar &m_barra;
};

QString servidorTexto(int numero)
{
    return Linguagens2::Traduz(numero);
}

} // namespace

AutorizacoesServidor::AutorizacoesServidor(QWidget *parent)
    : QGroupBox(servidorTexto(kServidorTitulo), parent)
{
    setObjectName(QStringLiteral("BasesServidor"));
    OptionPasta = new QRadioButton(servidorTexto(kServidorNaPasta), this);
    OptionPasta->setObjectName(QStringLiteral("OptionPasta"));
    OptionServidor = new QRadioButton(servidorTexto(kServidorNoServidor), this);
    OptionServidor->setObjectName(QStringLiteral("OptionServidor"));
    OptionPasta->setChecked(true);
    const auto caixa = [this](const char *nome) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    TextServidor = caixa("TextServidor");
    TextPorta = caixa("TextPorta");
    TextPorta->setText(QStringLiteral("5432"));
    TextBaseDados = caixa("TextBaseDados");
    TextUtilizador = caixa("TextUtilizador");
    TextPalavraPasse = caixa("TextPalavraPasse");
    TextPalavraPasse->setEchoMode(QLineEdit::Password);
    TextCA = caixa("TextCA");
    CommandMudar = new QPushButton(servidorTexto(kServidorMudar), this);
    CommandMudar->setObjectName(QStringLiteral("CommandMudar"));
    CommandCopiar = new QPushButton(servidorTexto(kServidorCopiar), this);
    CommandCopiar->setObjectName(QStringLiteral("CommandCopiar"));
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setRange(0, 1000);
    Progresso->setValue(0);
    Progresso->hide();

    auto *grelha = new QGridLayout(this);
    grelha->addWidget(OptionPasta, 0, 0, 1, 2);
    grelha->addWidget(OptionServidor, 0, 2, 1, 2);
    const std::pair<int, QLineEdit *> linhas[] = {{kServidorRotuloServidor, TextServidor},         {kServidorRotuloPorta, TextPorta},
                                                  {kServidorRotuloBaseDados, TextBaseDados},       {kServidorRotuloUtilizador, TextUtilizador},
                                                  {kServidorRotuloPalavraPasse, TextPalavraPasse}, {kServidorRotuloCa, TextCA}};
    int n = 0;
    for (const auto &[texto, c] : linhas) {
        grelha->addWidget(new QLabel(servidorTexto(texto), this), 1 + n / 2, (n % 2) * 2);
        grelha->addWidget(c, 1 + n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    AcrescentaCertificado(*grelha, 4);
    grelha->addWidget(CommandMudar, 5, 0, 1, 2);
    grelha->addWidget(CommandCopiar, 5, 2, 1, 2);
    grelha->addWidget(Progresso, 6, 0, 1, 4);
    AcrescentaSemCifra(*grelha, 7);
}

void AutorizacoesServidor::AcrescentaCertificado(QGridLayout &grelha, int linha)
{
    TextCertificado = new QLineEdit(this);
    TextCertificado->setObjectName(QStringLiteral("TextCertificado"));
    grelha.addWidget(new QLabel(servidorTexto(kServidorRotuloCertificado), this), linha, 0);
    grelha.addWidget(TextCertificado, linha, 1, 1, 3);
}

bool AutorizacoesServidor::ConfirmaCertificado(db::ServerAddress &endereco)
{
    std::optional<QString> apresentado;
    try {
        apresentado = db::Database::serverCertificate(endereco);
    } catch (const db::DbError &) {
        // A server that cannot be asked now is told by the step that connects to it next, which
        // sends it nothing either.
        return true;
    }
    // A CA that vouches for it, or no TLS at all (allowed), leaves nothing to trust here.
    if (!apresentado || *apresentado == endereco.fingerprint)
        return true;
    const QString servidor = MudancaServidor::NomeServidor(endereco);
    const QString pergunta = endereco.fingerprint.isEmpty()
                                 ? servidorTexto(kServidorConfiaCertificado).arg(servidor, *apresentado)
                                 : servidorTexto(kServidorCertificadoNovo).arg(servidor, *apresentado, endereco.fingerprint);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao | MsgBoxCentrada::SegundoBotao) != MsgBoxCentrada::Sim)
        return false;
    endereco.fingerprint = *apresentado;
    TextCertificado->setText(*apresentado);
    return true;
}

// Whoever allows a server a connection without TLS reads, beside the box, what that gives away;
// and a computer without a keyring says what becomes of the password typed here.
void AutorizacoesServidor::AcrescentaSemCifra(QGridLayout &grelha, int linha)
{
    CheckSemCifra = new QCheckBox(servidorTexto(kServidorSemCifra), this);
    CheckSemCifra->setObjectName(QStringLiteral("CheckSemCifra"));
    LabelAvisoSemCifra = new QLabel(servidorTexto(kServidorAvisoSemCifra), this);
    LabelAvisoSemCifra->setObjectName(QStringLiteral("LabelAvisoSemCifra"));
    LabelAvisoSemCifra->setWordWrap(true);
    LabelAvisoSemCifra->setVisible(false);
    connect(CheckSemCifra, &QCheckBox::toggled, LabelAvisoSemCifra, &QLabel::setVisible);
    LabelSemCofre = new QLabel(servidorTexto(kServidorSemCofre), this);
    LabelSemCofre->setObjectName(QStringLiteral("LabelSemCofre"));
    LabelSemCofre->setWordWrap(true);
    LabelSemCofre->setVisible(!secrets::secretStore().persistent());
    grelha.addWidget(CheckSemCifra, linha, 0, 1, 4);
    grelha.addWidget(LabelAvisoSemCifra, linha + 1, 0, 1, 4);
    grelha.addWidget(LabelSemCofre, linha + 2, 0, 1, 4);
}

void AutorizacoesServidor::Carrega(int empresa)
{
    const BasesFirma::Lugar lugar = empresa >= 0 ? BasesFirma::LugarEmpresa(empresa) : BasesFirma::Lugar{};
    (lugar.noServidor() ? OptionServidor : OptionPasta)->setChecked(true);
    const db::ServerAddress a = lugar.servidor.value_or(db::ServerAddress{});
    TextServidor->setText(a.host);
    TextPorta->setText(QString::number(a.port));
    TextBaseDados->setText(a.database);
    TextUtilizador->setText(a.user);
    TextCA->setText(a.caFile);
    TextCertificado->setText(a.fingerprint);
    CheckSemCifra->setChecked(a.unencryptedAllowed);
    TextPalavraPasse->clear();
    m_carregado = Mostrado();
}

QString AutorizacoesServidor::Mostrado() const
{
    return QStringList{OptionServidor->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), TextServidor->text(), TextPorta->text(),
                       TextBaseDados->text(), TextUtilizador->text(), TextCA->text(), TextCertificado->text(), TextPalavraPasse->text(),
                       CheckSemCifra->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QChar(0));
}

std::optional<db::ServerAddress> AutorizacoesServidor::Endereco() const
{
    db::ServerAddress a;
    a.host = TextServidor->text().trimmed();
    a.database = TextBaseDados->text().trimmed();
    a.user = TextUtilizador->text().trimmed();
    a.caFile = TextCA->text().trimmed();
    a.unencryptedAllowed = CheckSemCifra->isChecked();
    if (a.host.isEmpty() || a.database.isEmpty() || a.user.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorIncompleto), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    bool ok = false;
    a.port = TextPorta->text().trimmed().toInt(&ok);
    if (!ok || a.port < 1 || a.port > 65535) {
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorPorta), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    a.fingerprint = db::normalServerFingerprint(TextCertificado->text());
    if (a.fingerprint.isEmpty() && !TextCertificado->text().trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorCertificadoInvalido), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    if (!a.caFile.isEmpty() && !a.caIsSystem() && !QFileInfo(a.caFile).isFile()) {
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorSemCa).arg(QDir::toNativeSeparators(a.caFile)), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    return a;
}

// A password typed goes to the keyring under the server's key, never to the settings; the box is
// emptied once it is kept. A keyring that failed as it was given the password kept it for the run
// alone, which the user is told then, as the notice beside the box tells it from then on.
bool AutorizacoesServidor::GuardaPalavraPasse(const db::ServerAddress &endereco)
{
    const QString palavra = TextPalavraPasse->text();
    if (palavra.isEmpty())
        return true;
    if (!secrets::secretStore().write(endereco.secretKey(), palavra)) {
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorPalavraPasse), MsgBoxCentrada::Aviso);
        return false;
    }
    TextPalavraPasse->clear();
    if (LabelSemCofre->isHidden() && !secrets::secretStore().persistent()) {
        LabelSemCofre->setVisible(true);
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorSemCofre), MsgBoxCentrada::Aviso);
    }
    return true;
}

bool AutorizacoesServidor::Grava(int empresa)
{
    // What the user left as it was loaded is not stored again (nor judged): a server kept in the
    // settings stays as it is when the dialog only changes the firm's other values.
    if (empresa < 0 || Mostrado() == m_carregado)
        return true;
    if (!OptionServidor->isChecked())
        return BasesFirma::GuardaLugarEmpresa(empresa, {});
    std::optional<db::ServerAddress> a = Endereco();
    if (!a || !GuardaPalavraPasse(*a) || !ConfirmaCertificado(*a))
        return false;
    const bool mudado = m_mudado && m_mudado->first == empresa && MudancaServidor::NomeServidor(m_mudado->second) == MudancaServidor::NomeServidor(*a);
    if (!mudado && !ConfirmaCopiaServidor(empresa, *a))
        return false;
    return BasesFirma::GuardaLugarEmpresa(empresa, {*a});
}

// Every module of the firm would fail on a server that does not hold its databases: it is named
// only once it does. A copy there that the firm's settings do not name yet is never taken without
// a word: an older one (left by an interrupted move) is offered to be replaced by the databases
// the firm uses now, any other to be used as it is.
bool AutorizacoesServidor::ConfirmaCopiaServidor(int empresa, const db::ServerAddress &a)
{
    const BasesFirma::Lugar agora = BasesFirma::LugarEmpresa(empresa);
    const bool nomeado = agora.noServidor() && MudancaServidor::NomeServidor(*agora.servidor) == MudancaServidor::NomeServidor(a);
    const MudancaServidor::CopiaServidor copia = MudancaServidor::CopiaNoServidor(a);
    if (!copia.erro.isEmpty() || copia.bases.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(copia.erro.isEmpty() ? MudancaServidor::SemBasesNoServidor(a) : copia.erro, MsgBoxCentrada::Aviso);
        return false;
    }
    if (nomeado)
        return true;
    const QString origem = MudancaServidor::OndeEsta(empresa);
    if (!copia.deixadaEm)
        return MsgBoxCentrada::MostraMensagem(MudancaServidor::PerguntaUsar(copia, a, origem), MsgBoxCentrada::PerguntaSimNao) == MsgBoxCentrada::Sim;
    if (MsgBoxCentrada::MostraMensagem(MudancaServidor::PerguntaSubstituir(copia, a, origem), MsgBoxCentrada::PerguntaSimNao | MsgBoxCentrada::SegundoBotao)
        != MsgBoxCentrada::Sim)
        return false;
    return Substitui(empresa, a);
}

// The server's copy replaced by the firm's databases where they are now, as a move that finds the
// server holding them does once the user said so; told done or why not.
bool AutorizacoesServidor::Substitui(int empresa, const db::ServerAddress &a)
{
    const MudancaServidor::Resultado r = ComProgresso([&](const MudancaServidor::Progresso &progresso) {
        return MudancaServidor::MudaParaServidor(empresa, a, progresso, MudancaServidor::Existentes::Substitui);
    });
    if (!r.feito) {
        MsgBoxCentrada::MostraMensagem(r.erro, MsgBoxCentrada::Aviso);
        return false;
    }
    OptionServidor->setChecked(true);
    m_mudado.emplace(empresa, a);
    MsgBoxCentrada::MostraMensagem(MudancaServidor::ResumoMudanca(r, a), MsgBoxCentrada::Informacao);
    return true;
}

QString AutorizacoesServidor::FeitoQueFica() const
{
    if (!m_mudado)
        return {};
    return servidorTexto(kServidorMudancaFica)
        .arg(QString::fromLatin1(EmpresasGrupo::empresa(m_mudado->first).nome), MudancaServidor::NomeServidor(m_mudado->second));
}

void AutorizacoesServidor::MostraProgresso(qint64 feitas, qint64 total)
{
    Progresso->setValue(total > 0 ? int(1000 * feitas / total) : 1000);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

MudancaServidor::Resultado
AutorizacoesServidor::ComProgresso(const std::function<MudancaServidor::Resultado(const MudancaServidor::Progresso &)> &trabalho)
{
    const QuadroProgresso quadro(*Progresso);
    return trabalho([this](qint64 feitas, qint64 total) { MostraProgresso(feitas, total); });
}

std::optional<db::ServerAddress> AutorizacoesServidor::EnderecoDoComando(int empresa)
{
    if (empresa < 0) {
        MsgBoxCentrada::MostraMensagem(servidorTexto(kServidorEscolhaEmpresa), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    std::optional<db::ServerAddress> a = Endereco();
    if (!a || !GuardaPalavraPasse(*a) || !ConfirmaCertificado(*a))
        return std::nullopt;
    return a;
}

void AutorizacoesServidor::CommandMudar_Click(int empresa)
{
    const std::optional<db::ServerAddress> a = EnderecoDoComando(empresa);
    if (!a)
        return;
    // The question names where the databases are now: a firm on a server moves from that server,
    // which keeps its copy, and its folder is not what moves.
    const BasesFirma::Lugar agora = BasesFirma::LugarEmpresa(empresa);
    const QString origem = agora.noServidor() ? MudancaServidor::NomeServidor(*agora.servidor)
                                              : QDir::toNativeSeparators(EmpresasGrupo::PastaControloEmpresa(empresa));
    const QString pergunta = servidorTexto(agora.noServidor() ? kServidorPerguntaMudarDoServidor : kServidorPerguntaMudar)
                                 .arg(QString::fromLatin1(EmpresasGrupo::empresa(empresa).nome), origem, MudancaServidor::NomeServidor(*a));
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    const MudancaServidor::Resultado r =
        ComProgresso([&](const MudancaServidor::Progresso &progresso) { return MudancaServidor::MudaParaServidor(empresa, *a, progresso); });
    // A server holding the firm's databases already is offered to take these in their place.
    if (!r.feito && r.jaTem) {
        if (MsgBoxCentrada::MostraMensagem(MudancaServidor::PerguntaSubstituir(*r.jaTem, *a, origem),
                                           MsgBoxCentrada::PerguntaSimNao | MsgBoxCentrada::SegundoBotao)
            == MsgBoxCentrada::Sim)
            Substitui(empresa, *a);
        return;
    }
    if (!r.feito) {
        MsgBoxCentrada::MostraMensagem(r.erro, MsgBoxCentrada::Aviso);
        return;
    }
    OptionServidor->setChecked(true);
    m_mudado.emplace(empresa, *a);
    MsgBoxCentrada::MostraMensagem(MudancaServidor::ResumoMudanca(r, *a), MsgBoxCentrada::Informacao);
}

void AutorizacoesServidor::PerguntaMudancasInterrompidas()
{
    for (const MudancaServidor::MudancaInterrompida &m : MudancaServidor::MudancasInterrompidas()) {
        if (m.pergunta.isEmpty()) {
            MsgBoxCentrada::MostraMensagem(m.aviso, MsgBoxCentrada::Aviso);
            continue;
        }
        const bool servidor = MsgBoxCentrada::MostraMensagem(m.pergunta, MsgBoxCentrada::PerguntaSimNao) == MsgBoxCentrada::Sim;
        // What became of the copy not chosen is said, or why nothing was done.
        const MudancaServidor::Resolucao feita = MudancaServidor::ResolveMudanca(m, servidor);
        if (!feita.texto.isEmpty())
            MsgBoxCentrada::MostraMensagem(feita.texto, feita.feito ? MsgBoxCentrada::Informacao : MsgBoxCentrada::Aviso);
    }
}

std::optional<QString> AutorizacoesServidor::CommandCopiar_Click(int empresa)
{
    const std::optional<db::ServerAddress> a = EnderecoDoComando(empresa);
    if (!a)
        return std::nullopt;
    const std::optional<QString> pasta = ui::dialogHost().pickFolder(servidorTexto(kServidorTituloPasta), QString());
    if (!pasta || pasta->isEmpty())
        return std::nullopt;
    const MudancaServidor::Resultado r =
        ComProgresso([&](const MudancaServidor::Progresso &progresso) { return MudancaServidor::CopiaParaPasta(*a, *pasta, progresso); });
    if (!r.feito) {
        MsgBoxCentrada::MostraMensagem(r.erro, MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    MsgBoxCentrada::MostraMensagem(MudancaServidor::ResumoCopia(r, *a, *pasta), MsgBoxCentrada::Informacao);
    const QString deixar = servidorTexto(kServidorPerguntaDeixar)
                               .arg(QDir::toNativeSeparators(*pasta), QString::fromLatin1(EmpresasGrupo::empresa(empresa).nome));
    if (MsgBoxCentrada::MostraMensagem(deixar, MsgBoxCentrada::PerguntaSimNao | MsgBoxCentrada::SegundoBotao) != MsgBoxCentrada::Sim)
        return std::nullopt;
    OptionPasta->setChecked(true);
    return *pasta;
}
