// The budget and price-database editor openers, the editing commands passed to the active window
// and the view group of the unit-price list.
#include "app/main/frmMain.h"

#include "app/main/AberturaJanelas.h"
#include "app/main/ComandosExcel.h"
#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "printing/RegistoRelatorios.h"

#include <QMenu>

#include <memory>
#include <QTreeWidget>

using AberturaJanelas::Instancia;
using AberturaJanelas::Moldura;
using AberturaJanelas::MolduraOcupada;

namespace {

// The four views of the unit-price list: exactly one carries the check mark.
constexpr const char *edicaoVistas[] = {"mnuOcultarMargens", "mnuVistaComposicao", "mnuVerMargens",
                                        "mnuVerPrecosDirectos"};

struct EdicaoRelay
{
    const char *comando;  // menu item, or nullptr for a toolbar-only relay
    const char *operacao; // the active window's public operation
};

// Menu items whose whole command is to pass the call on to the active window.
constexpr EdicaoRelay edicaoRelays[] = {
    {"mnuEditCopy", "Copiar"}, {"mnuEditPaste", "colar"}, {"mnuProcurar", "Procurar"}, {"mnuGoogle", "google"},
};

} // namespace

void frmMain::ligaComandosEdicao()
{

    // Opening the budget menu leaves re-budgeting mode.
    if (QMenu *orcamento = Menus->menu(QStringLiteral("mnuOrcamentos")))
        connect(orcamento, &QMenu::aboutToShow, this, [] { ModoReorcamentacao = false; });

    // Print asks for the options; "Cut" (Ctrl+X) prints the active window at once.
    // Every printout goes through the print dialog: without it there is nothing to print with.
    ligaGuardado(QStringLiteral("mnuImprimir"), QStringLiteral("frmImprimir"), [this] {
        ImpressaoDirecta = false;
        ChamaOperacao(FormActivo(), "Imprimir");
    });
    ligaGuardado(QStringLiteral("mnuEditCut"), QStringLiteral("frmImprimir"), [this] {
        ImpressaoDirecta = true;
        ChamaOperacao(FormActivo(), "Imprimir");
    });
    Menus->exigeOperacao(QStringLiteral("mnuImprimir"), "Imprimir");
    Menus->exigeOperacao(QStringLiteral("mnuEditCut"), "Imprimir");
    // A window that names its report key prints once a report is registered under it.
    for (const char *comando : {"mnuImprimir", "mnuEditCut"})
        Menus->exigeCondicao(QString::fromLatin1(comando), [](QObject *janela) {
            const QVariant chave = LePropriedade(janela, "TipoImpressao");
            return !chave.isValid() || RegistoRelatorios::Registada(chave.toString());
        });
    for (const EdicaoRelay &r : edicaoRelays) {
        const char *operacao = r.operacao;
        ligaGuardado(QString::fromLatin1(r.comando), {}, [this, operacao] { ChamaOperacao(FormActivo(), operacao); });
        Menus->exigeOperacao(QString::fromLatin1(r.comando), operacao);
    }

    // The view group: the mark shows the view the window is in, so it moves only when the view
    // really changed (a click on a check item toggles it first: every click sets all four again).
    struct Vista
    {
        const char *comando;
        const char *operacao;
        int vista; // the window's "vista" once it shows this view
        const char *janela; // the window the view needs, or nullptr
    };
    // The composition view shows what the docked composition summary writes.
    static constexpr Vista vistas[] = {{"mnuOcultarMargens", "OcultarMargens", 1, nullptr},
                                       {"mnuVistaComposicao", "VerComposicao", 5, "frmArtgActvRec3"},
                                       {"mnuVerMargens", "VerMargens", 2, nullptr},
                                       {"mnuVerPrecosDirectos", "VerPrecosDirectos", 3, nullptr}};
    auto marcada = std::make_shared<QString>();
    for (const Vista &v : vistas) {
        const QString comando = QString::fromLatin1(v.comando);
        const char *operacao = v.operacao;
        ligaGuardado(comando, v.janela ? QString::fromLatin1(v.janela) : QString(), [this, comando, operacao, marcada] {
            QWidget *activa = FormActivo();
            if (ChamaOperacao(activa, operacao)) {
                const QVariant vista = LePropriedade(activa, "vista");
                if (!vista.isValid())
                    *marcada = comando;
                else
                    for (const Vista &w : vistas)
                        if (qRound(vista.toDouble()) == w.vista)
                            *marcada = QString::fromLatin1(w.comando);
            }
            for (const char *outra : edicaoVistas)
                Menus->setChecked(QString::fromLatin1(outra), marcada->compare(QLatin1String(outra), Qt::CaseInsensitive) == 0);
        });
        Menus->exigeOperacao(comando, operacao);
    }
}

void frmMain::mnuPropriedadesRUD_Click()
{
    SeleccionaNoNavegador(QStringLiteral("child6_root"));
    update();
    AberturaJanelas::Abre(QStringLiteral("frmPropriedades"), Instancia::Partilhada,
                          [](ChildWindow &p) { p.setProperty("Imprimir", false); }, true);
    update();
}

// The export dialog is handed the article grid of the unit-price list, loaded if need be.
void frmMain::mnuexportar_Click()
{
    ChildWindow *artigos = WindowRegistry::find(QStringLiteral("frmArtigos"));
    if (!artigos)
        artigos = WindowRegistry::create(QStringLiteral("frmArtigos"));
    QObject *grelha = artigos ? artigos->findChild<QObject *>(QStringLiteral("MSFG")) : nullptr;
    AberturaJanelas::Abre(QStringLiteral("frmExportarOrcamento"), Instancia::Nova,
                          [grelha](ChildWindow &exportar) { exportar.setProperty("MSFG", QVariant::fromValue(grelha)); },
                          true);
}

void frmMain::mnuImportar_Click()
{
    ComandosExcel::ImportarArtigos([this] { FecharForms(); });
}

void frmMain::mnuactualizarlista_Click()
{
    ComandosExcel::ActualizarLista([this] {
        FecharForms();
        AbreArtigos();
    });
}

void frmMain::mnuExportarRecursos_Click()
{
    ComandosExcel::ExportarRecursos();
}

void frmMain::mnuArtigos_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("mnuArtigos")))
        return;
    ModoReorcamentacao = false;
    FuncoesPublicas::AplicaCoresTema();
    AbreArtigos();
}

void frmMain::AbreArtigos()
{
    if (!DbOrcamento.isOpen())
        return;
    MolduraOcupada moldura(*this, Moldura::Completa);
    Picture3->setVisible(true);
    AberturaJanelas::Abre(QStringLiteral("frmArtigos"), Instancia::Recarregada);
}

void frmMain::ActualizarFormActivo()
{
    ChamaOperacao(FormActivo(), "Actualizar");
}

void frmMain::AumentaNivelFormActivo()
{
    ChamaOperacao(FormActivo(), "AumentaNivel");
    CarregaResumoTreeView();
}

void frmMain::DiminuiNivelFormActivo()
{
    ChamaOperacao(FormActivo(), "DiminuiNivel");
    CarregaResumoTreeView();
}

void frmMain::PrecoEmFaltaFormActivo()
{
    ChamaOperacao(FormActivo(), "Precoemfalta");
}

void frmMain::EditarComposicaoFormActivo()
{
    ChamaOperacao(FormActivo(), "MSFG_DblClick");
}

void frmMain::OrtografiaFormActivo()
{
    ChamaOperacao(FormActivo(), "VerificacaoOrtografica");
}
