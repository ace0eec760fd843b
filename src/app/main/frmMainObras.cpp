#include "app/main/frmMain.h"

#include "app/main/AberturaJanelas.h"
#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "app/startup/Module1.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/RegraCodigoObra.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/runs/ExecucoesRegisto.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/PastaObra.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

#include <exception>

namespace tw = ui::twips;
using AberturaJanelas::Instancia;

namespace {

constexpr int obrasSeparadorOmissao = 6;

void obrasMensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(0, texto), MsgBoxCentrada::Ok);
}

// The work folder of a code under the works root of the settings; the user is told when the
// root is not set or holds no cost file of the work.
PastaObra::LocalizacaoObra obrasProcuraPasta(const QString &codigo)
{
    PastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras"));
    if (PastaObras.isEmpty()) {
        obrasMensagem(Linguagens2::Traduz(6625));
        return {};
    }
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(PastaObras, codigo);
    if (local.PastaDaObra.isEmpty())
        obrasMensagem(Linguagens2::Traduz(6626).arg(codigo));
    return local;
}

// The work budget of a work folder; the user is told when it is missing.
QString obrasOrcamento(const QString &pastaObra)
{
    const QString orcamento = PastaObra::Ficheiro(pastaObra, PastaObra::NomeOrcamento);
    if (!QFileInfo(orcamento).isFile()) {
        obrasMensagem(Linguagens2::Traduz(6627).arg(pastaObra));
        return {};
    }
    return orcamento;
}

// A window of a later version: the user is told, and nothing opens.
bool obrasDisponivel(const QString &form)
{
    if (WindowRegistry::isRegistered(form))
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
    return false;
}

void obrasPrimeiroSeparador(ChildWindow &janela)
{
    auto *separadores = janela.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    if (!separadores)
        return;
    const bool jaEscolhido = separadores->currentIndex() == 0;
    separadores->setCurrentIndex(0);
    // Choosing the tab already chosen sends no change: a window that shows its site on the tab's
    // click is told directly.
    if (jaEscolhido && janela.metaObject()->indexOfMethod("TabStrip1_Click()") >= 0)
        QMetaObject::invokeMethod(&janela, "TabStrip1_Click");
}

void obrasEsconde(ChildWindow &janela, const char *controlo)
{
    if (auto *c = janela.findChild<QWidget *>(QString::fromLatin1(controlo)))
        c->setVisible(false);
}

// The work's tabs, in the order of their commands: budget, comparison maps, measurement reports,
// cost sheet, general plan, purchase plan, weekly plan, objectives, notes.
constexpr int kAbasObra[] = {118, 4141, 135, 7214, 7215, 7216, 320, 7217, 7218};

} // namespace

void frmMain::TraduzAbasObra()
{
    if (!TabStrip1)
        return;
    for (int i = 0; i < int(std::size(kAbasObra)) && i < TabStrip1->count(); ++i)
        TabStrip1->setTabText(i, Linguagens2::Traduz(kAbasObra[i]));
}

void frmMain::ligaComandosObras()
{
    auto *linha = new QHBoxLayout(Picture2);
    linha->setContentsMargins(tw::toPixelsX(60), 0, 0, 0);
    Label1 = new QLabel(Picture2);
    Label1->setObjectName(QStringLiteral("Label1"));
    TabStrip1 = new QTabBar(Picture2);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < int(std::size(kAbasObra)); ++i)
        TabStrip1->addTab(QString());
    TraduzAbasObra();
    linha->addWidget(Label1);
    linha->addWidget(TabStrip1);
    linha->addStretch(1);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] {
        try {
            TabStrip1_Click();
        } catch (const std::exception &erro) {
            qWarning() << "The works strip's command failed:" << erro.what();
        }
    });

    // The separators of the re-budgeting menu (2, 6, 9) have no command.
    for (const int indice : {1, 3, 4, 5, 7, 8, 10})
        ligaGuardado(QStringLiteral("reorc(%1)").arg(indice), {}, [this, indice] { reorc_Click(indice); });
    // Each window of the re-budgeting menu opens through its budget-menu item, and is there
    // only when that item is.
    const std::pair<int, const char *> abreVia[] = {{1, "mnuArtigos"},        {3, "mnuActividades"}, {4, "mnuRecursos"},
                                                    {5, "mnuPrecosDirectos"}, {7, "mnucurvaABC"},    {8, "mnuPropriedadesRUD"}};
    for (const auto &[indice, item] : abreVia)
        Menus->exigeComando(QStringLiteral("reorc(%1)").arg(indice), QString::fromLatin1(item));
    // The production report of the works register's flagged works, the register open or not.
    ligaGuardado(QStringLiteral("mnuimprimirokr"), QStringLiteral("frmControle"), [] { ExecucoesRegisto::ImprimeRelatorioOKRMenu(); });
}

void frmMain::direcaoobra_Click()
{
    if (!GuardasComandos::CumpreDireitos(QStringLiteral("Obras-acesso")))
        return;
    EscondePainelLateral();
    if (!obrasDisponivel(QStringLiteral("PopUpDirecaoObra")))
        return;
    // The pop-up makes the chosen work current (PopDirecaoObraAbrePlaneamento) before it closes.
    if (ChildWindow *popup = WindowRegistry::create(QStringLiteral("PopUpDirecaoObra"))) {
        popup->move(QCursor::pos());
        // The works drop from their menu-bar item, as a menu does, whether Enter or a click chose it.
        if (QAction *item = Menus->accao(QStringLiteral("direcaoobra"))) {
            const QRect lugar = menuBar()->actionGeometry(item);
            if (lugar.isValid() && menuBar()->isVisible())
                popup->setProperty("lugarMenu", menuBar()->mapToGlobal(lugar.bottomLeft()));
        }
        ui::dialogHost().runModal(*popup);
        popup->close();
    }
    const int separador = DefinicoesPrograma::LeInteiro(QStringLiteral("VistaPlanoSemanal"), 1);
    if (!ObraActual.isEmpty()) {
        Picture2->setVisible(true);
        MostraObraActual();
    }
    // The stored tab's view opens even when that tab is already the selected one.
    {
        const QSignalBlocker bloqueio(TabStrip1);
        TabStrip1->setCurrentIndex(std::clamp(separador, 1, TabStrip1->count()) - 1);
    }
    TabStrip1_Click();
}

void frmMain::MostraObraActual()
{
    Label1->setText(Linguagens2::Traduz(13614).arg(ObraActual));
    // Every tab of the work in sight, none behind the strip's arrows: the main window grows, as
    // far as the screen lets it, to hold them beside the work's name.
    if (!Picture2->isVisible() || !Picture2->layout())
        return;
    const QMargins margens = Picture2->layout()->contentsMargins();
    const int precisa = margens.left() + margens.right() + Label1->sizeHint().width() + Picture2->layout()->spacing()
                        + TabStrip1->sizeHint().width();
    if (const QScreen *ecra = screen(); ecra && precisa > Picture2->width())
        ui::growWithin(*this, QSize(precisa - Picture2->width(), 0), ecra->availableGeometry());
}

void frmMain::TabStrip1_Click()
{
    if (ObraActual.isEmpty() || !GuardasComandos::CumpreDireitos(QStringLiteral("Obras-acesso")))
        return;
    // Tabs 1 and 9 never stay selected, so the one to go back to is never either of them.
    if (SeparadorAnterior == 0 || SeparadorAnterior == 1 || SeparadorAnterior == 9)
        SeparadorAnterior = obrasSeparadorOmissao;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int separador = TabStrip1->currentIndex() + 1;
    DefinicoesPrograma::GravaTexto(QStringLiteral("VistaPlanoSemanal"), QString::number(separador));
    ConfiguraJanelaModulo(Linguagens2::Traduz(13612), false);

    const auto voltaAnterior = [this] {
        {
            const QSignalBlocker bloqueio(TabStrip1);
            TabStrip1->setCurrentIndex(SeparadorAnterior - 1);
        }
        // The window that tab opened, still open, comes back to the front as it stands: its
        // command run again would build it anew, and the measurement reports would tell their
        // notice once more.
        if (JanelaSeparadorAnterior && JanelaSeparadorAnterior->isVisible()) {
            if (auto *moldura = qobject_cast<QMdiSubWindow *>(JanelaSeparadorAnterior->parentWidget()))
                MDIArea->setActiveSubWindow(moldura);
            else
                JanelaSeparadorAnterior->raise();
            return;
        }
        TabStrip1_Click();
    };

    switch (separador) {
    case 1:
        PopDirecaoObraAbreOrcamento(ObraActual);
        voltaAnterior();
        break;
    case 2:
        PopDirecaoObraAbreMapaComparativo(ObraActual);
        break;
    case 3:
        PopDirecaoObraAbreAutos(ObraActual);
        break;
    case 4:
        PopDirecaoObraPlanoCompras1(ObraActual);
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        static const char *const formularios[] = {"frmPlanoGeral", "frmPlanoCompras2", "frmPlanoSemanal",
                                                  "frmPlanoObjetivosObras2"};
        const QString form = QString::fromLatin1(formularios[separador - 5]);
        if (!obrasDisponivel(form))
            break;
        const auto moldura = separador == 8 ? AberturaJanelas::Moldura::Bloqueio : AberturaJanelas::Moldura::Completa;
        AberturaJanelas::MolduraOcupada ocupada(*this, moldura);
        ChildWindow *janela = AberturaJanelas::Abre(form, Instancia::Partilhada, [this, separador](ChildWindow &j) {
            j.setProperty("link", LigacaoObra);
            j.setProperty("dirobra", DirObra);
            if (separador == 5 || separador == 7)
                obrasPrimeiroSeparador(j);
        });
        if (janela)
            janela->raise();
        break;
    }
    case 9: {
        voltaAnterior();
        if (!obrasDisponivel(QStringLiteral("frmControleComprasAcoes")))
            break;
        AberturaJanelas::MolduraOcupada ocupada(*this, AberturaJanelas::Moldura::Completa);
        AberturaJanelas::Abre(QStringLiteral("frmControleComprasAcoes"), Instancia::Nova, [this](ChildWindow &j) {
            j.setProperty("obra", ObraActual);
            j.setProperty("dirobra", DirObra);
            obrasEsconde(j, "Combo2");
            obrasEsconde(j, "Combo3");
        });
        break;
    }
    default:
        break;
    }
    if (separador != 1 && separador != 9)
        JanelaSeparadorAnterior = FormActivo();
    SeparadorAnterior = TabStrip1->currentIndex() + 1;
    QApplication::restoreOverrideCursor();
}

void frmMain::PopDirecaoObraAbrePlaneamento(const QString &estaobra, const QString &estelink, const QString &EsteDirObra)
{
    const PastaObra::LocalizacaoObra local = obrasProcuraPasta(estaobra);
    ObraActual = estaobra;
    if (!local.PastaDaObra.isEmpty()) {
        const QString orcamento = obrasOrcamento(local.PastaDaObra);
        // A budget that cannot be opened leaves the one open until now in place; the user is told.
        if (!orcamento.isEmpty() && TrocaOrcamento(orcamento, false, false))
            DefineTitulo(PastaObra::NomeOrcamento);
    }
    FecharForms();
    LigacaoObra = estelink;
    DirObra = EsteDirObra;
    ObraActual = estaobra;
}

void frmMain::PopDirecaoObraAbreOrcamento(const QString &estaobra)
{
    const PastaObra::LocalizacaoObra local = obrasProcuraPasta(estaobra);
    ObraActual = estaobra;
    if (local.PastaDaObra.isEmpty())
        return;
    const QString orcamento = obrasOrcamento(local.PastaDaObra);
    if (orcamento.isEmpty())
        return;
    // The other copy of the program opens this budget in a window of its own; the marker tells
    // it that it was started from here.
    if (!ServicosExternos::IniciaCopia({orcamento, Module1::MarcadorMoverJanelaArgumento()}))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5140), MsgBoxCentrada::Aviso);
}

void frmMain::PopDirecaoObraAbreMapaComparativo(const QString &estaobra)
{
    ObraActual = estaobra;
    const PastaObra::LocalizacaoObra local = obrasProcuraPasta(estaobra);
    if (local.PastaDaObra.isEmpty())
        return;
    const QString orcamento = obrasOrcamento(local.PastaDaObra);
    if (orcamento.isEmpty() || !TrocaOrcamento(orcamento, false, false))
        return;
    DefineTitulo(estaobra);
    FecharForms();
    MostraTituloOrcamento();
    if (!obrasDisponivel(QStringLiteral("frmMapasComparativos")))
        return;
    if (ChildWindow *registo = AberturaJanelas::Abre(QStringLiteral("frmMapasComparativos"), Instancia::Partilhada))
        registo->raise();
}

void frmMain::PopDirecaoObraAbreAutos(const QString &estaobra)
{
    const PastaObra::LocalizacaoObra local = obrasProcuraPasta(estaobra);
    ObraActual = estaobra;
    if (local.PastaDaObra.isEmpty())
        return;
    const QString cliente = PastaObra::Ficheiro(local.PastaDaObra, QStringLiteral("1.Cliente"));
    const QString pastaAutos = PastaObra::Ficheiro(cliente, QStringLiteral("9.Autos de Medição"));
    const QString autos = PastaObra::Ficheiro(pastaAutos, QStringLiteral("Autos de medição.aut"));
    if (!QFileInfo(autos).isFile()) {
        const QString mostrada = (pastaAutos.isEmpty() ? local.PastaDaObra + QStringLiteral("/1.Cliente/9.Autos de Medição")
                                                       : pastaAutos)
                                 + QLatin1Char('/');
        obrasMensagem(Linguagens2::Traduz(17705).arg(mostrada));
        return;
    }
    QString orcamento = PastaObra::Ficheiro(pastaAutos, QStringLiteral("Autos de medição.bvx"));
    if (orcamento.isEmpty())
        orcamento = pastaAutos + QStringLiteral("/Autos de medição.bvx");
    if (!TrocaOrcamento(orcamento, false, false))
        return;
    DefineTitulo(estaobra);
    FecharForms();
    // The report window opens the measurement file of this work, not one left from before nor
    // one the works mode would look up in the budget.
    CaminhoAutos = autos;
    if (!obrasDisponivel(QStringLiteral("frmAutos")))
        return;
    AberturaJanelas::Abre(QStringLiteral("frmAutos"), Instancia::Partilhada,
                          [&autos](ChildWindow &j) { j.setProperty("FicheiroDado", autos); });
}

void frmMain::PopDirecaoObraPlanoCompras1(const QString &estaobra)
{
    AlturaPrincipal = tw::fromPixelsY(MDIArea->height());
    LarguraPrincipal = tw::fromPixelsX(width());
    if (!obrasDisponivel(QStringLiteral("frmControle2")))
        return;
    AberturaJanelas::MolduraOcupada ocupada(*this, AberturaJanelas::Moldura::Bloqueio);
    try {
        FuncoesPublicas::LerNomeObra(estaobra);
    } catch (const std::exception &erro) {
        qWarning() << "The name of work" << estaobra << "could not be read:" << erro.what();
    }
    ObraActual = estaobra;
    AberturaJanelas::Abre(QStringLiteral("frmControle2"), Instancia::Nova, [this, &estaobra](ChildWindow &j) {
        j.setProperty("Maximiza", true);
        j.setProperty("NomeObra", NomeObraActual);
        j.setProperty("dirobra", DirObra);
        j.setWindowTitle(Linguagens2::Traduz(13613).arg(estaobra));
    });
}

void frmMain::PopDirecaoObraPlanoCompras2(const QString &estaobra)
{
    ConfiguraJanelaModulo(Linguagens2::Traduz(13612), false);
    AlturaPrincipal = tw::fromPixelsY(MDIArea->height());
    LarguraPrincipal = tw::fromPixelsX(width());
    ObraActual = estaobra;
    AbreControleCompras(estaobra, true);
}

void frmMain::AbreControleCompras(const QString &estaobra, bool Maximiza)
{
    if (!obrasDisponivel(QStringLiteral("frmControleCompras")))
        return;
    QString link, dono;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT linkproject, donoobra FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(estaobra)});
        if (!rs.eof()) {
            link = rs.value(0).isNull() ? QString() : rs.value(0).toText();
            dono = rs.value(1).isNull() ? QString() : rs.value(1).toText();
        }
    } catch (const std::exception &erro) {
        qWarning() << "The plan link of work" << estaobra << "could not be read:" << erro.what();
    }
    ObraActual = estaobra;
    AberturaJanelas::Abre(QStringLiteral("frmControleCompras"), Instancia::Nova, [&](ChildWindow &j) {
        j.setProperty("link", link);
        j.setProperty("dirobra", dono);
        j.setProperty("CODIGOOBRA", estaobra);
        j.setProperty("Maximiza", Maximiza);
    });
}

void frmMain::MostraTituloOrcamento()
{
    db::Value titulo;
    try {
        titulo = PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaObra);
    } catch (const std::exception &erro) {
        qWarning() << "The budget's title could not be read:" << erro.what();
        return;
    }
    if (titulo.isNull())
        return;
    const QString texto = titulo.toText();
    DefineTitulo(texto.isEmpty() ? CaminhoOrcamento : texto);
}
