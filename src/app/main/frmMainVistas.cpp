// The toolbar's own commands and the budget menu's view commands: the two expanded views of the
// unit-price list, the price-composition and planning views, collapsed rows, colours, favourites.
#include "app/main/frmMain.h"

#include "app/main/AberturaJanelas.h"
#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "platform/fs/StoredPath.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QToolBar>

using AberturaJanelas::Instancia;
using AberturaJanelas::Moldura;
using AberturaJanelas::MolduraOcupada;

namespace {

// The chosen expanded view, as the status strip's view buttons count them.
constexpr float vistasNenhuma = 0;
constexpr float vistasVertical = 1;
constexpr float vistasHorizontal = 2;

struct VistasExpandida
{
    const char *item;       // menu item with the check mark
    const char *botao;      // toolbar entry that mirrors it
    const char *operacao;   // the unit-price list's view
    float escolha;
};
constexpr VistasExpandida vistasVerticalDados{"mnuvistaexpandida2", "VistaExpandida2", "VistaExpandida2", vistasVertical};
constexpr VistasExpandida vistasHorizontalDados{"mnuvistaexpandida", "VistaExpandida", "VistaExpandida", vistasHorizontal};

// The loaded unit-price list; loaded now when the budget's list is not.
QObject *vistasListaArtigos()
{
    if (ChildWindow *artigos = WindowRegistry::find(QStringLiteral("frmArtigos")))
        return artigos;
    return AberturaJanelas::Abre(QStringLiteral("frmArtigos"), Instancia::Partilhada);
}

} // namespace

void frmMain::ligaComandosVistas()
{
    tbToolBar->setCursor(Qt::PointingHandCursor);

    struct Relay
    {
        const char *chave;
        void (frmMain::*comando)();
        const char *operacao; // of the active window, or nullptr for the frame's own command
    };
    static constexpr Relay relays[] = {
        {"Actualizar", &frmMain::ActualizarFormActivo, "Actualizar"},
        {"AumentaNivel", &frmMain::AumentaNivelFormActivo, "AumentaNivel"},
        {"DiminuiNivel", &frmMain::DiminuiNivelFormActivo, "DiminuiNivel"},
        {"Explodir", &frmMain::EditarComposicaoFormActivo, "MSFG_DblClick"},
        {"Ortografia", &frmMain::OrtografiaFormActivo, "VerificacaoOrtografica"},
        {"Precoemfalta", &frmMain::PrecoEmFaltaFormActivo, "Precoemfalta"},
        {"AbrePasta", &frmMain::AbrePastaOrcamento, nullptr},
    };
    for (const Relay &r : relays) {
        const auto comando = r.comando;
        Menus->ligaBotao(QString::fromLatin1(r.chave), [this, comando] { (this->*comando)(); });
        if (r.operacao)
            Menus->exigeOperacaoBotao(QString::fromLatin1(r.chave), r.operacao);
    }

    // Both expanded views, from the toolbar: the entry's pressed state after the click decides.
    const auto botaoExpandida = [this](const VistasExpandida &esta, const VistasExpandida &outra) {
        if (ModoReorcamentacao || !GuardasComandos::Permite(QString::fromLatin1(esta.item)))
            return;
        const QAction *botao = Menus->botao(QString::fromLatin1(esta.botao));
        const bool premido = botao && botao->isChecked();
        MolduraOcupada moldura(*this, Moldura::Completa);
        Menus->setChecked(QString::fromLatin1(esta.item), premido);
        if (premido) {
            Menus->setChecked(QString::fromLatin1(outra.item), false);
            Menus->setBotaoChecked(QString::fromLatin1(outra.botao), false);
            VistaExpandidaEscolhida = esta.escolha;
            ChamaOperacao(vistasListaArtigos(), esta.operacao);
        } else {
            VistaExpandidaEscolhida = vistasNenhuma;
            ChamaOperacao(vistasListaArtigos(), "VistaNormal");
        }
    };
    Menus->ligaBotao(QStringLiteral("VistaExpandida"), [botaoExpandida] { botaoExpandida(vistasHorizontalDados, vistasVerticalDados); });
    Menus->ligaBotao(QStringLiteral("VistaExpandida2"), [botaoExpandida] { botaoExpandida(vistasVerticalDados, vistasHorizontalDados); });

    // Both expanded views, from the menu: choosing the view that carries the mark goes back to
    // the normal view; the vertical one also narrows the navigator panel.
    const auto menuExpandida = [this](const VistasExpandida &esta, const VistasExpandida &outra) {
        MolduraOcupada moldura(*this, Moldura::Completa);
        if (esta.escolha == vistasVertical)
            Picture5_Click();
        const bool marcada = VistaExpandidaEscolhida == esta.escolha;
        Menus->setChecked(QString::fromLatin1(outra.item), false);
        Menus->setBotaoChecked(QString::fromLatin1(outra.botao), false);
        if (marcada) {
            Menus->setBotaoChecked(QString::fromLatin1(esta.botao), false);
            Menus->setChecked(QString::fromLatin1(esta.item), false);
            VistaExpandidaEscolhida = vistasNenhuma;
            ChamaOperacao(vistasListaArtigos(), "VistaNormal");
        } else {
            Menus->setBotaoChecked(QString::fromLatin1(esta.botao), true);
            Menus->setChecked(QString::fromLatin1(esta.item), true);
            VistaExpandidaEscolhida = esta.escolha;
            ChamaOperacao(vistasListaArtigos(), esta.operacao);
        }
    };
    ligaGuardado(QStringLiteral("mnuvistaexpandida2"), {}, [menuExpandida] { menuExpandida(vistasVerticalDados, vistasHorizontalDados); });
    ligaGuardado(QStringLiteral("mnuvistaexpandida"), {}, [menuExpandida] { menuExpandida(vistasHorizontalDados, vistasVerticalDados); });

    // Whole article texts on the list, or on the comparison-map editor in front (several editors
    // may be open: the one the user works in).
    Menus->ligaBotao(QStringLiteral("ArtigosEncolhidos"), [this] {
        QWidget *activa = FormActivo();
        QObject *alvo = activa && activa->objectName() == QLatin1String("frmArtigos")
                            ? WindowRegistry::find(QStringLiteral("frmArtigos"))
                        : activa && activa->objectName() == QLatin1String("frmMapaCompEmpresas") ? activa
                                                                                                  : nullptr;
        const QAction *botao = Menus->botao(QStringLiteral("ArtigosEncolhidos"));
        const bool encolhidos = !(botao && botao->isChecked());
        ChamaOperacao(alvo, "artigosencolhidos", Q_ARG(bool, encolhidos));
    });

    // The lock entry only shows that the budget is locked.
    Menus->ligaBotao(QStringLiteral("BloquearOrcamento"),
                     [this] { Menus->setBotaoChecked(QStringLiteral("BloquearOrcamento"), true); });

    Menus->ligaBotao(QStringLiteral("Favoritos"), [this] {
        Combo2->setVisible(true);
        Combo2->setFocus();
        AbreListaCombo(*Combo2);
    });

    Menus->ligaBotao(QStringLiteral("Cores"), [this] {
        FuncoesPublicas::MudaCoresTema();
        if (QWidget *activa = FormActivo())
            if (QObject *grelha = activa->findChild<QObject *>(QStringLiteral("MSFG")))
                grelha->setProperty("BackColor", RGB(CorFundoR, CorFundoG, CorFundoB));
    });

    // A plain second copy of the program, without a module.
    Menus->ligaBotao(QStringLiteral("Brevantix"), [] { ServicosExternos::IniciaCopia({}); });

    ligaGuardado(QStringLiteral("mnuplaneamento"), {}, [this] { ChamaOperacao(FormActivo(), "Planeamento"); });
    Menus->exigeOperacao(QStringLiteral("mnuplaneamento"), "Planeamento");
}

void frmMain::tbToolBar_ButtonClick(const QString &chave)
{
    Menus->executaBotao(chave);
}

void frmMain::AbrePastaOrcamento()
{
    // With no budget open there is no folder to show.
    if (!DbOrcamento.isOpen() || CaminhoOrcamento.isEmpty())
        return;
    ServicosExternos::AbrePasta(QFileInfo(fs::localPath(CaminhoOrcamento)).absolutePath());
}

void frmMain::AbreListaCombo(QComboBox &combo)
{
    if (combo.count() > 0)
        combo.showPopup();
}
