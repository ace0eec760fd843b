#include "app/main/frmMain.h"

#include "app/main/MenuPrincipal.h"
#include "app/startup/FicheirosPrograma.h"
#include "app/startup/Module1.h"
#include "app/startup/TabelasPlaneamento.h"
#include "common/JanelaPrincipal.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"
#include "storage/BasesDeDados.h"

#include <QApplication>
#include <QDebug>

#include <exception>

namespace {
constexpr int DocumentosNaoFoiPossivelAbrir = 1002;
constexpr int DocumentosPlaneamentoSoLeitura = 5144;
constexpr int DocumentosPlaneamentoFalhou = 5145;

QString documentosLegendaBaseDados()
{
    const QString nome = FicheirosPrograma::NomeFicheiro(CaminhoBaseDados);
    return Linguagens2::Traduz(140) + QStringLiteral(" [") + nome.left(std::max<qsizetype>(0, nome.size() - 4))
           + QLatin1Char(']');
}

} // namespace

void frmMain::CarregaDocumentosArranque()
{
    // The menus and the toolbar's tips are in the user's language already: the start put them
    // so before its command line's modes.
    CarregaFicheirosRecentes();
    ActivarMenu(false);
    ActivarMenuBaseDados(false);

    // The price database: the one chosen, or one the user picks when it is missing or cannot be
    // opened; with none, the start-up ends here.
    bool baseAberta = false;
    if (!CaminhoBaseDados.isEmpty()) {
        try {
            DbBaseDados = db::Database::open(CaminhoBaseDados);
            BasesDeDados::CompletaBaseDados(DbBaseDados);
            baseAberta = true;
            ActivarMenuBaseDados(true);
        } catch (const std::exception &erro) {
            qWarning() << "The price database" << CaminhoBaseDados << "could not be opened:" << erro.what();
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(DocumentosNaoFoiPossivelAbrir) + QStringLiteral(":\n")
                                               + CaminhoBaseDados,
                                           MsgBoxCentrada::Aviso);
        }
    }
    if (!baseAberta) {
        mnuFileOpenBD_Click();
        QApplication::restoreOverrideCursor();
        if (!DbBaseDados.isOpen())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    VerificaTabelasPlaneamento();
    Menus->setLegenda(QStringLiteral("mnuBasesDados"), documentosLegendaBaseDados());

    if ((!Module1::LinhaComando().isEmpty() || CarregarUltimoOrcamento) && !CaminhoOrcamento.isEmpty()) {
        // The open command reads the lock flag (a locked budget opens read-only), tells the user
        // when the file cannot be opened and offers to repair a damaged one.
        std::optional<JanelaPrincipal::DesenhoSuspenso> desenho(std::in_place, *this);
        const QString caminho = CaminhoOrcamento;
        const bool aberto = TrocaOrcamento(caminho, true, true);
        FicheirosPrograma::LembraOrcamento(aberto);
        if (!aberto) {
            desenho.reset();
            QApplication::restoreOverrideCursor();
            return;
        }
        AdicionaFicheiroRecente(CaminhoOrcamento);

        QObject *artigos = WindowRegistry::find(QStringLiteral("frmArtigos"));
        CarregaNavegador();
        Timer1_Timer();
        QCoreApplication::processEvents();
        desenho.reset();
        update();

        TutorialActivo = DefinicoesPrograma::LeBooleano(QStringLiteral("MostraTutorial"), false);
        Menus->setChecked(QStringLiteral("mnumostratutorial"), TutorialActivo);
        if (TutorialActivo) {
            // A budget without articles has only its heading row: the tutorial starts at the
            // step about a new budget.
            const QObject *grelha = artigos ? artigos->findChild<QObject *>(QStringLiteral("MSFG")) : nullptr;
            const QVariant linhas = LePropriedade(grelha, "Rows");
            PassoTutorial = linhas.isValid() && linhas.toInt() == 1 ? 4 : 1;
            WindowRegistry::open(QStringLiteral("Tutorial"));
        }
        IgnorarRedimensionamento = false;
        CarregaFavoritos();
    }
    QApplication::restoreOverrideCursor();
}

// The planning catalogue the price database lacks. A database that can only be read keeps
// working without it; the user is told either way when the tables could not be made.
void frmMain::VerificaTabelasPlaneamento()
{
    if (!DbBaseDados.isOpen())
        return;
    try {
        if (TabelasPlaneamento::TabelasEmFalta(DbBaseDados).isEmpty())
            return;
        if (DbBaseDados.isReadOnly()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(DocumentosPlaneamentoSoLeitura), MsgBoxCentrada::Aviso);
            return;
        }
        TabelasPlaneamento::Verifica(DbBaseDados);
    } catch (const std::exception &erro) {
        qWarning() << "Planning tables:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(DocumentosPlaneamentoFalhou), MsgBoxCentrada::Aviso);
    }
}
