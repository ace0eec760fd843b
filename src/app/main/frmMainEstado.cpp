#include "app/main/frmMain.h"

#include "app/startup/frmSplash.h"

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <optional>

namespace tw = ui::twips;

namespace {

// "items" of the ABC curve's line, in the user's language.
constexpr int kEstadoItens = 6930;
// "Waiting for the database server %1..."
constexpr int kEstadoEsperaServidor = 16475;

// Once the program's thread has been held by the database server past what a user notices, in
// one wait or in many short ones, the pointer is the wait cursor and the status strip names the
// server as the firm's settings name it (the splash too, while the start-up shows it), once, until
// the work is done: the event loop about to wait for the user again. A loop the work runs inside
// itself (the keyring's answer, a question's) ends none of it. Only the program's own thread shows
// anything.
class AvisoEsperaServidor final : public db::ServerWaitObserver
{
public:
    explicit AvisoEsperaServidor(frmMain &principal) : m_principal(principal)
    {
        db::setServerWaitObserver(this);
        if (QAbstractEventDispatcher *ciclo = QAbstractEventDispatcher::instance(principal.thread()))
            m_ligacao = QObject::connect(ciclo, &QAbstractEventDispatcher::aboutToBlock, &principal, [] { db::serverLoopWaits(); });
    }
    ~AvisoEsperaServidor() override
    {
        QObject::disconnect(m_ligacao);
        if (db::serverWaitObserverInstalled() == this)
            db::setServerWaitObserver(nullptr);
        if (m_mostrado)
            QGuiApplication::restoreOverrideCursor();
    }
    AvisoEsperaServidor(const AvisoEsperaServidor &) = delete;
    AvisoEsperaServidor &operator=(const AvisoEsperaServidor &) = delete;

    void serverWaitBegins(const db::ServerAddress &servidor) noexcept override
    {
        if (m_mostrado || QThread::currentThread() != m_principal.thread())
            return;
        m_mostrado = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QString onde = Linguagens2::NomeServidor(servidor);
        const QString linha = Linguagens2::Traduz(kEstadoEsperaServidor).arg(onde);
        m_principal.MostraEsperaServidor(linha);
        if (m_principal.Splash && !m_principal.Splash->fechado())
            m_principal.Splash->MostraEspera(linha);
    }
    void serverWaitEnds(const db::ServerAddress &) noexcept override
    {
        if (!m_mostrado)
            return;
        m_mostrado = false;
        QGuiApplication::restoreOverrideCursor();
        m_principal.MostraEsperaServidor(QString());
        if (m_principal.Splash)
            m_principal.Splash->MostraEspera(QString());
    }

private:
    frmMain &m_principal;
    QMetaObject::Connection m_ligacao;
    bool m_mostrado = false;
};

// A member of the active window the strip reads; nullopt when the window has none.
std::optional<QVariant> estadoMembro(const QWidget *janela, const char *nome)
{
    const QVariant valor = LePropriedade(janela, nome);
    if (!valor.isValid())
        return std::nullopt;
    return valor;
}

// The windows whose amounts the strip shows hand them over in the currency they show them in
// (the firm's documents, the purchases' figures as typed): the strip converts nothing, or it
// would tell another figure than the window beside it.
QString estadoMoeda(double valor, int decimais)
{
    return FuncoesPublicas::FormataMoedaSistema(valor, decimais);
}

// A percentage of nothing reads 0.
QString estadoPercentagem(double parte, double todo)
{
    return todo == 0 ? QStringLiteral("0") : FuncoesPublicas::FormataNumero(parte * 100 / todo, 0);
}

QString estadoTexto(int numero)
{
    return Linguagens2::Traduz(numero);
}

struct EstadoTextos
{
    QString titulo;
    std::optional<QString> detalhe; // nullopt: a member the details need is missing
};

EstadoTextos estadoTextosJanela(const QWidget *janela)
{
    const QString nomeForm = janela->objectName();
    QString nome = nomeForm;
    nome.remove(QStringLiteral("TM"));
    nome.remove(QStringLiteral("BD"));
    const auto n = [&](const char *membro) { return estadoMembro(janela, membro); };
    const auto fc = [](const std::optional<QVariant> &v) { return estadoMoeda(v->toDouble(), DecimaisMoeda); };
    const auto fc0 = [](const std::optional<QVariant> &v) { return estadoMoeda(v->toDouble(), 0); };
    const QString espacos6 = QStringLiteral("      ");
    const QString espacos10 = QStringLiteral("          ");

    if (nome == QLatin1String("frmArtigos")) {
        if (nomeForm == QLatin1String("frmArtigosTM")) {
            const auto ref = n("TMref"), tmNome = n("TMNome");
            if (!ref || !tmNome)
                return {estadoTexto(120), std::nullopt};
            return {estadoTexto(120), QLatin1Char('(') + ref->toString() + QStringLiteral(" - ") + tmNome->toString() + QLatin1Char(')')};
        }
        const auto texto = n("Texto_StatusPicS2");
        return {estadoTexto(120), texto ? std::optional<QString>(texto->toString()) : std::nullopt};
    }
    if (nome == QLatin1String("frmResumo"))
        return {estadoTexto(119), QString()};
    if (nome == QLatin1String("frmArtgActvRec"))
        return {estadoTexto(334), QString()};
    if (nome == QLatin1String("frmActvRec"))
        return {estadoTexto(335), QString()};
    if (nome == QLatin1String("frmInserirActividades"))
        return {estadoTexto(310), QString()};
    if (nome == QLatin1String("frmInserirRecursos"))
        return {estadoTexto(314), QString()};
    if (nome == QLatin1String("frmActividades") || nome == QLatin1String("frmActivid")) {
        const auto registos = n("NRegistos");
        if (!registos)
            return {estadoTexto(336), std::nullopt};
        return {estadoTexto(336), QStringLiteral("   ") + QString::number(registos->toLongLong()) + QLatin1Char(' ') + estadoTexto(336)};
    }
    if (nome == QLatin1String("frmRecursos")) {
        const auto registos = n("NRegistos");
        if (!registos)
            return {estadoTexto(338), std::nullopt};
        QString detalhe = QStringLiteral("   ") + QString::number(registos->toLongLong()) + QLatin1Char(' ') + estadoTexto(122);
        if (OpcaoFiltro >= 0 && OpcaoFiltro <= 4)
            detalhe += QStringLiteral(" (") + estadoTexto(3015 + OpcaoFiltro) + QLatin1Char(')');
        return {estadoTexto(338), detalhe};
    }
    if (nome == QLatin1String("frmPrecosDirectos")) {
        const auto registos = n("NRegistos");
        if (!registos)
            return {estadoTexto(120), std::nullopt};
        const qint64 quantos = registos->toLongLong();
        return {estadoTexto(120), QStringLiteral("   ") + QString::number(quantos) + QLatin1Char(' ') + estadoTexto(quantos == 1 ? 339 : 340)};
    }
    if (nome == QLatin1String("frmGrupos")) {
        const auto registos = n("NRegistos");
        if (!registos)
            return {estadoTexto(341), std::nullopt};
        return {estadoTexto(341), QStringLiteral("   ") + QString::number(registos->toLongLong()) + QLatin1Char(' ') + estadoTexto(205)};
    }
    if (nome == QLatin1String("frmCurvaABC")) {
        const auto registos = n("NRegistos"), totais = n("NRegistosTotais");
        if (!registos || !totais)
            return {estadoTexto(323), std::nullopt};
        return {estadoTexto(323), QStringLiteral("   ") + QString::number(registos->toLongLong()) + QLatin1Char(' ')
                                      + estadoTexto(kEstadoItens) + QStringLiteral(" (")
                                      + estadoPercentagem(registos->toDouble(), totais->toDouble()) + QStringLiteral("%) ")
                                      + estadoTexto(342)};
    }
    if (nome == QLatin1String("frmControleCustos")) {
        const auto creditos = n("TotalCreditos"), debitos = n("TotalDebitos"), adjudicacoes = n("TotalAdjudicacoes"),
                   orcamentado = n("TotalOrcamentado");
        if (!creditos || !debitos || !adjudicacoes || !orcamentado)
            return {estadoTexto(327), std::nullopt};
        return {estadoTexto(327), espacos6 + estadoTexto(343) + QStringLiteral(": ") + fc(creditos) + espacos6 + estadoTexto(344)
                                      + QStringLiteral(": ") + fc(debitos) + espacos6 + estadoTexto(345) + QStringLiteral(": ")
                                      + fc(adjudicacoes) + espacos6 + estadoTexto(346) + QStringLiteral(": ") + fc(orcamentado)};
    }
    if (nome == QLatin1String("frmMapasComparativos")) {
        const auto *grelha = janela->findChild<const ui::FlexGrid *>(QStringLiteral("MSFG"));
        // The register's mode is the one it loaded in, kept in its Tag.
        const bool obras = janela->property("Tag").toString() == QLatin1String(ChildWindow::TagGestaoObras);
        const QString titulo = estadoTexto(obras ? 347 : 4141);
        if (!grelha)
            return {titulo, std::nullopt};
        const QString linhas = QString::number(grelha->Rows() - 1);
        if (!obras)
            return {titulo, QStringLiteral("   (") + linhas + QLatin1Char(' ') + estadoTexto(350) + QLatin1Char(')')};
        const auto faturas = n("TotalFaturas"), adjudicacoes = n("TotalAdjudicacoes"), orcamentado = n("TotalOrcamentado");
        if (!faturas || !adjudicacoes || !orcamentado)
            return {titulo, std::nullopt};
        return {titulo, QStringLiteral("   (") + linhas + QLatin1Char(' ') + estadoTexto(348) + QLatin1Char(')') + espacos6
                            + estadoTexto(349) + QStringLiteral(": ") + fc(faturas) + espacos6 + estadoTexto(345)
                            + QStringLiteral(": ") + fc(adjudicacoes) + espacos6 + estadoTexto(346) + QStringLiteral(": ")
                            + fc(orcamentado)};
    }
    if (nome == QLatin1String("frmMapaCompEmpresas")) {
        const auto mapa = n("EsteMapa");
        if (!mapa)
            return {estadoTexto(351), std::nullopt};
        return {estadoTexto(351), QLatin1Char('(') + mapa->toString() + QLatin1Char(')')};
    }
    if (nome == QLatin1String("frmAutos2")) {
        const auto referencia = n("EstaReferenciaNome"), empresa = n("empresaadjudicadanome");
        if (!referencia || !empresa)
            return {estadoTexto(134), std::nullopt};
        if (referencia->toString().isEmpty())
            return {estadoTexto(134), QString()};
        QString detalhe = QLatin1Char('(') + referencia->toString();
        if (!empresa->toString().isEmpty())
            detalhe += QStringLiteral(" - ") + empresa->toString();
        return {estadoTexto(134), detalhe + QLatin1Char(')')};
    }
    if (nome == QLatin1String("frmTrabalhosAMais"))
        return {estadoTexto(329), QString()};
    if (nome == QLatin1String("frmControleConsultasObra"))
        return {estadoTexto(352), QString()};
    if (nome == QLatin1String("frmControle")) {
        const auto *caixa = janela->findChild<const QAbstractButton *>(QStringLiteral("Check1"));
        if (!caixa)
            return {estadoTexto(327), std::nullopt};
        return {estadoTexto(327), QLatin1Char('(') + estadoTexto(caixa->isChecked() ? 13602 : 8120) + QLatin1Char(')')};
    }
    // A cost sheet's figures are its own work's, whichever sheet loaded last; without a contract
    // value there is no share of it to show.
    if (nome == QLatin1String("frmControle2")) {
        const auto clientes = n("totalclientes"), fornecedores = n("totalfornecedores"), obra = n("obra"),
                   contrato = n("ValorAdjudicacaoTotal");
        const QString titulo = estadoTexto(327);
        if (!clientes || !fornecedores || !obra || !contrato)
            return {titulo, std::nullopt};
        const double valor = contrato->toDouble();
        return {titulo, QLatin1Char('(') + obra->toString() + QLatin1Char(')') + espacos10 + estadoTexto(434)
                            + QStringLiteral(": ") + fc0(clientes) + espacos10 + estadoTexto(7275) + QStringLiteral(": ")
                            + fc0(fornecedores) + espacos10 + estadoTexto(13600) + QStringLiteral(": ")
                            + estadoTexto(13601).arg(valor == 0 ? QStringLiteral("–") : estadoPercentagem(clientes->toDouble(), valor),
                                                     estadoMoeda(valor, 0))};
    }
    if (nome == QLatin1String("frmControle3"))
        return {estadoTexto(13603), QLatin1Char('(') + janela->windowTitle() + QLatin1Char(')')};
    if (nome == QLatin1String("frmControleMensal"))
        return {estadoTexto(438), QLatin1Char('(') + ObraActual + QLatin1Char(')')};
    if (nome == QLatin1String("frmControleListaFCL"))
        return {estadoTexto(13604), ObraActual.isEmpty() ? QString(QLatin1Char('(') + estadoTexto(8120) + QLatin1Char(')'))
                                                          : QLatin1Char('(') + ObraActual + QStringLiteral(") ")};
    if (nome == QLatin1String("frmControleMensalGlobal"))
        return {estadoTexto(13605), QLatin1Char('(') + estadoTexto(8120) + QLatin1Char(')')};
    if (nome == QLatin1String("frmControleForn")) {
        const auto fornecimento = n("FORNECIMENTO"), fornecedor = n("Fornecedor");
        if (!fornecimento || !fornecedor)
            return {estadoTexto(9577), std::nullopt};
        return {estadoTexto(9577),
                QLatin1Char('(') + fornecimento->toString() + QStringLiteral(" - ") + fornecedor->toString() + QLatin1Char(')')};
    }
    if (nome == QLatin1String("frmControleMensalGlobalPorObra"))
        return {estadoTexto(13606), QLatin1Char('(') + estadoTexto(8120) + QLatin1Char(')')};
    if (nome == QLatin1String("frmFclientes") || nome == QLatin1String("frmFClientes2"))
        return {estadoTexto(13607), QString()};
    if (nome == QLatin1String("frmFclientesSaldo")) {
        const auto cliente = n("estecliente");
        if (!cliente)
            return {estadoTexto(13608), std::nullopt};
        return {estadoTexto(13608), QLatin1Char('(') + cliente->toString() + QLatin1Char(')')};
    }
    if (nome == QLatin1String("frmFFaturasClientes"))
        return {estadoTexto(7162), QString()};
    if (nome == QLatin1String("frmFListaFaturasClientes")) {
        const auto cliente = n("nomecliente");
        if (!cliente)
            return {estadoTexto(13609), std::nullopt};
        return {estadoTexto(13609), QLatin1Char('(') + cliente->toString() + QLatin1Char(')')};
    }
    if (nome == QLatin1String("frmFListaFaturas")) {
        const auto cliente = n("ECliente"), entidade = n("nomefornecedor");
        if (!cliente)
            return {QString(), std::nullopt};
        const QString titulo = cliente->toBool() ? estadoTexto(13609) : estadoTexto(13603);
        if (!entidade)
            return {titulo, std::nullopt};
        return {titulo, QLatin1Char('(') + entidade->toString() + QLatin1Char(')')};
    }
    return {QString(), QString()};
}

} // namespace

void frmMain::TextoStatusBar()
{
    const QWidget *activa = FormActivo();
    if (!activa) {
        LabelPicS1->clear();
        LabelPicS2->clear();
        m_detalheEstado.clear();
        return;
    }
    const EstadoTextos textos = estadoTextosJanela(activa);
    QString titulo = textos.titulo;
    // A window that lacks a member its details need shows its title alone, never the details of
    // the window before it.
    m_detalheEstado = textos.detalhe.value_or(QString());
    if (activa->objectName().endsWith(QLatin1String("BD")))
        titulo += QStringLiteral(" (") + estadoTexto(13610) + QLatin1Char(')');
    if (ModoReorcamentacao)
        titulo += QStringLiteral(" (") + estadoTexto(13611) + QLatin1Char(')');
    LabelPicS1->setText(titulo);
    LabelPicS1->adjustSize();
    ColocaDetalheEstado();
}

void frmMain::LigaAvisoEsperaServidor()
{
    m_avisoEspera = std::make_unique<AvisoEsperaServidor>(*this);
}

void frmMain::MostraEsperaServidor(const QString &linha)
{
    const bool espera = !linha.isEmpty();
    if (espera && LabelEspera->isHidden())
        m_detalheAntesEspera = !LabelPicS2->isHidden();
    LabelEspera->setText(linha);
    LabelEspera->adjustSize();
    LabelEspera->move(LabelPicS1->x() + LabelPicS1->width() + tw::toPixelsX(500), LabelPicS1->y());
    LabelEspera->setVisible(espera);
    LabelPicS2->setVisible(espera ? false : m_detalheAntesEspera);
    // The program is inside the wait and takes no events: the strip is drawn now, and nothing
    // else runs meanwhile.
    if (espera && PicS->isVisible())
        PicS->repaint();
}

// While the splash is up (the start-up loading the last budget) the progress shows on it; later
// on the status strip.
void frmMain::MostraSoma(const QString &legenda, bool visivel)
{
    if (visivel)
        LabelSoma->setText(legenda);
    LabelSoma->setVisible(visivel);
    // The label keeps its right edge by the status buttons as its caption grows.
    ColocaControlosEstado();
}

void frmMain::MostraProgresso(int feito, int total)
{
    if (Splash && !Splash->fechado() && Splash->isVisible()) {
        Splash->MostraProgresso(feito, total);
        return;
    }
    if (total <= 0) {
        ProgressBar->setVisible(false);
        return;
    }
    // A bar that appears or changes its span is drawn at once, as its caller may not let the event
    // loop turn; after that a step repaints it only when its fill moves (setValue sees to that),
    // not at each of a long run's many steps.
    const bool nova = ProgressBar->isHidden() || ProgressBar->maximum() != total || ProgressBar->minimum() != 0;
    ProgressBar->setRange(0, total);
    ProgressBar->setValue(std::clamp(feito, 0, total));
    ProgressBar->setVisible(true);
    ProgressBar->raise();
    if (nova && isVisible())
        ProgressBar->repaint();
}
