/*
 * Drives the print dialog through its widgets and checks what reaches the report, the budget, the
 * settings, the globals and the file. The helper pede makes an editor and lets it call the dialog
 * by name; the reports are small lambdas in the registry, and those made by regista copy what they
 * were handed into chamadas. Answers to message boxes and file dialogs are queued in
 * scriptedHost() before the press that causes them. Two derived classes repeat the set-up with a
 * PDF target: one that writes plain text, and the program's own.
 */
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "pdf/PdfSurface.h"
#include "platform/shell/Shell.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintTargets.h"
#include "printing/ImpressaoFixture.h"
#include "printing/ImpressaoTeste.h"
#include "printing/RegistoRelatorios.h"
#include "printing/frmImprimir.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/PdfChecks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// What a report was handed, one element per call.
struct Chamada
{
    // The slots match the dialog's TXTC fields: 0 is the firm, 2 to 5 are the budget's header rows
    // 1 to 4, 6 is the date and 14 the term.
    std::array<QString, 15> cabecalho;
    double tamanhoLetra = 0.0;
    // Kept for comparing addresses only; it does not keep the editor alive.
    QObject *origem = nullptr;
};

// Presses a button with the space bar. sendEvent handles each event before it returns, so a test
// can check the outcome on the next line, and the answers to any question must be queued
// beforehand.
void carrega(CommandB *botao)
{
    QKeyEvent desce(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent sobe(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(botao, &desce);
    QApplication::sendEvent(botao, &sobe);
}

// Each test gets its own databases and a registry that the fixture of the test before has emptied,
// with a "Resumo" report already registered.
class ImprimirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is fixed because the dialog fills TXTC[6] with today's date.
        Relogio::DefineAgora(QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
        // The locale gives the month's name and the decimal comma that later checks rely on, as in
        // "6,5".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        regista(QStringLiteral("Resumo"));
    }
    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        QLocale::setDefault(QLocale::c());
    }

    // A report that draws one line and presents it, or stops before, or fails.
    enum class Fim { Apresenta, Para, Falha };
    // Registers a single variant with no option attached. A second call with the same key takes
    // the place of the first, which the tests use to swap the report that SetUp registered.
    void regista(const QString &chave, Fim fim = Fim::Apresenta, RegistoRelatorios::Guarda guarda = {})
    {
        RegistoRelatorios::Variante v;
        // The lambda holds this, so it must not outlive the test; the fixture's destructor empties
        // the registry.
        v.relatorio = [this, fim](RegistoRelatorios::ContextoImpressao &c) {
            // Recorded before anything is drawn, so a report that stops or throws still counts as
            // a call.
            chamadas.push_back({c.cabecalho, c.tamanhoLetra, c.origem.data()});
            c.superficie->DocBegin();
            c.superficie->Page(1);
            // This is the only text drawn, so a file made from it holds just "Obra: Moradia T3".
            c.superficie->TextOut(0, 0, c.cabecalho[2]);
            if (fim == Fim::Falha)
                throw std::runtime_error("grelha vazia");
            if (fim == Fim::Apresenta)
                c.superficie->DoPrintPreview();
        };
        RegistoRelatorios::Regista(chave, {{v}, std::move(guarda)});
    }

    // Replaces the editor, so the one from an earlier call is destroyed once its successor exists.
    // The dialog is looked up in the registry, which gives null when none is open, and the caller
    // does not own it. With direct printing on, the report has already run when this returns.
    frmImprimir *pede(const QString &chave)
    {
        editor = std::make_unique<EditorTeste>(QStringLiteral("frmResumo"), chave);
        editor->Imprimir();
        return qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
    }

    // Declared first and so destroyed last: the unique_ptr releases its editor before the fixture
    // deletes the windows still registered. In the other order an editor still in the registry
    // would be deleted twice.
    ImpressaoFixture fixture;
    std::unique_ptr<EditorTeste> editor;
    std::vector<Chamada> chamadas;
};

// Follows one printout from end to end: fields filled from the budget, one of them edited, and the
// new text then found in the report and in the budget.
TEST_F(ImprimirTest, SummaryOkWritesTheChangedHeaderStoresTheVatChoicesAndPreviewsOnce)
{
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // isVisibleTo tells whether the widget would show along with the dialog, so it checks the
    // layout even when the dialog itself is hidden.
    EXPECT_TRUE(d->Frame7->isVisibleTo(d));
    EXPECT_TRUE(d->Check5->isVisibleTo(d));
    EXPECT_TRUE(d->Check9->isVisibleTo(d));
    EXPECT_FALSE(d->Option6->isVisibleTo(d));
    EXPECT_FALSE(d->Frame4->isVisibleTo(d));
    EXPECT_EQ(d->TXTC[0]->text(), QStringLiteral("Construções Lda"));
    EXPECT_EQ(d->TXTC[2]->text(), QStringLiteral("Moradia T3"));
    EXPECT_EQ(d->TXTC[5]->text(), QStringLiteral("P-17"));
    EXPECT_EQ(d->TXTC[6]->text(), QLocale().toString(QDate(2024, 3, 7), QStringLiteral("dd/MMM/yyyy")));
    // This field already carries its caption, unlike the works' name, which gets "Obra: " only on
    // its way to the report. The report must therefore receive the term unchanged, not with
    // "Prazo: " twice.
    EXPECT_EQ(d->TXTC[14]->text(), QStringLiteral("Prazo: 90 dias"));
    // No file target yet: the button is there, disabled, with its tip.
    EXPECT_FALSE(d->PDF->isEnabled());
    EXPECT_EQ(d->PDF->texto(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    d->TXTC[2]->setText(QStringLiteral("Moradia T4"));
    // Ticking the VAT box brings up its rate field, which is left as the dialog filled it.
    d->Check5->click();
    EXPECT_TRUE(d->Text2->isVisibleTo(d));
    carrega(d->Ok);

    ASSERT_EQ(chamadas.size(), 1u);
    const Chamada &c = chamadas[0];
    EXPECT_EQ(c.cabecalho[0], QStringLiteral("Construções Lda"));
    EXPECT_EQ(c.cabecalho[2], QStringLiteral("Obra: Moradia T4"));
    EXPECT_EQ(c.cabecalho[3], QStringLiteral("Local da Obra: Braga"));
    EXPECT_EQ(c.cabecalho[4], QStringLiteral("Dono da Obra: Ana Sousa"));
    EXPECT_EQ(c.cabecalho[5], QStringLiteral("Ref: P-17"));
    EXPECT_EQ(c.cabecalho[6], QStringLiteral("Data: ") + d->TXTC[6]->text());
    EXPECT_EQ(c.cabecalho[14], QStringLiteral("Prazo: 90 dias"));
    EXPECT_EQ(c.origem, editor.get());
    ASSERT_EQ(scriptedHost().previews().size(), 1);
    EXPECT_EQ(scriptedHost().previews()[0].document->pages.size(), 1u);

    // The budget gets the bare text, without the caption the report was handed.
    EXPECT_EQ(ImpressaoFixture::propriedade(1), QStringLiteral("Moradia T4"));
    EXPECT_EQ(ImpressaoFixture::propriedade(2), QStringLiteral("Braga"));
    EXPECT_EQ(ImpressaoFixture::definicao("mostraiva"), QStringLiteral("1"));
    // No rate was typed and none was stored before, so 23 is the dialog's own default.
    EXPECT_EQ(ImpressaoFixture::definicao("valoriva"), QStringLiteral("23"));
    EXPECT_EQ(ImpressaoFixture::definicao("notacabecalho"), QStringLiteral("0"));
    EXPECT_EQ(ImpressaoFixture::definicao("notarodape"), QStringLiteral("0"));
    // The preview leaves the dialog open for another printout.
    EXPECT_TRUE(d->isVisible());
}

// Row 1 holds three different texts here: "Moradia T3" as loaded, "Moradia T5" as stored meanwhile
// and "Moradia T4" as typed. The stored one must win.
TEST_F(ImprimirTest, AHeaderTextAnotherUserChangedMeanwhileIsNotReplaced)
{
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    // Another workstation renames the works while this dialog is open.
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Moradia T5"));
    d->TXTC[2]->setText(QStringLiteral("Moradia T4"));
    // Nobody else touched this row, so it could have been written alone; it is edited to show that
    // one conflict holds back the whole save.
    d->TXTC[3]->setText(QStringLiteral("Porto"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(QStringLiteral("Obra"), QStringLiteral("Moradia T5")));
    carrega(d->Ok);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(ImpressaoFixture::propriedade(1), QStringLiteral("Moradia T5"));
    EXPECT_EQ(ImpressaoFixture::propriedade(2), QStringLiteral("Braga")) << "nothing of the refused save is written";
    // The refused field now shows the stored text, so the user goes on from what the budget really
    // holds.
    EXPECT_EQ(d->TXTC[2]->text(), QStringLiteral("Moradia T5"));
}

TEST_F(ImprimirTest, DirectPrintUsesTheStoredChoicesWithoutShowingOrStoring)
{
    // Only this key is stored beforehand, so a "valoriva" that still reads "(none)" at the end
    // shows that the run stored no choices.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("mostraiva"), QStringLiteral("1"));
    // With this flag on, the request itself prints, so no button is pressed below.
    ImpressaoDirecta = true;
    MargemTopoImpressao = 4;
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].cabecalho[2], QStringLiteral("Obra: Moradia T3"));
    EXPECT_TRUE(d->Check5->isChecked());
    // Direct printing skips the dialog, not the preview: the test report still ends in
    // DoPrintPreview.
    EXPECT_EQ(scriptedHost().previews().size(), 1);
    EXPECT_EQ(ImpressaoFixture::definicao("valoriva"), QStringLiteral("(none)"));
    EXPECT_EQ(MargemTopoImpressao, 4);
}

// Runs both ways of leaving through the same edits. The margin is kept, while the works' name, the
// firm and the VAT choice are dropped.
TEST_F(ImprimirTest, EscAndSairStoreOnlyTheMargin)
{
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Sair");
        MargemTopoImpressao = 0;
        frmImprimir *d = pede(QStringLiteral("Resumo"));
        ASSERT_NE(d, nullptr);
        d->VScroll1->setValue(5);
        // The text field does not repeat the bar's value: 5 on the bar reads 19, while the global
        // receives the 5.
        EXPECT_EQ(d->Text1->text(), QStringLiteral("19"));
        d->TXTC[2]->setText(QStringLiteral("Outra obra"));
        d->TXTC[0]->setText(QStringLiteral("Outra firma"));
        d->Check5->click();
        if (esc) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &tecla);
        } else {
            carrega(d->Cancelar);
        }
        EXPECT_EQ(MargemTopoImpressao, 5);
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmImprimir")), nullptr);
        EXPECT_EQ(ImpressaoFixture::propriedade(1), QStringLiteral("Moradia T3"));
        EXPECT_EQ(NomeEmpresaImpressao, QStringLiteral("Construções Lda"));
        EXPECT_EQ(ImpressaoFixture::definicao("mostraiva"), QStringLiteral("(none)"));
        EXPECT_TRUE(chamadas.empty());
        // No event loop runs between the rounds, so a deletion posted by the close is carried out
        // here, before the next dialog is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The dialog floats over the main window, so a maximised window behind it stays as it is and no
// frame of it is left in the work area; after "Sair" the window that asked for the printout is in
// front again, even when the user went to another one meanwhile.
TEST_F(ImprimirTest, TheDialogFloatsOverTheWorkAreaAndSairPutsTheAskingWindowBackInFront)
{
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    WindowRegistry::setMdiArea(&area);
    auto *outra = new EditorTeste(QStringLiteral("frmActividades"), QStringLiteral("Actividades"));
    auto *resumo = new EditorTeste(QStringLiteral("frmResumo"), QStringLiteral("Resumo"));
    WindowRegistry::show(resumo);
    WindowRegistry::show(outra);
    // The other editor is now in front and maximised, so finding resumo active at the end proves
    // that the dialog brought it forward.
    outra->parentWidget()->showMaximized();
    resumo->Imprimir();
    auto *d = qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // A window of its own, with the work area only as its parent: it does not become a third
    // sub-window, and the count stays at 2.
    EXPECT_TRUE(d->isWindow());
    EXPECT_EQ(d->parentWidget(), &area);
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_TRUE(outra->parentWidget()->isMaximized());

    carrega(d->Cancelar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmImprimir")), nullptr);
    EXPECT_EQ(area.subWindowList().size(), 2);
    ASSERT_NE(area.activeSubWindow(), nullptr);
    EXPECT_EQ(area.activeSubWindow()->widget(), resumo);
    // The test maximised only the other editor. QMdiArea by default maximises the sub-window it
    // activates next, so the state passes on to resumo.
    EXPECT_TRUE(area.activeSubWindow()->isMaximized());
    // The area is a local object, so the registry has to let go of it before the function returns.
    WindowRegistry::setMdiArea(nullptr);
}

// The dialog in another language: its date in that language's words, its buttons the style's
// push buttons with room for their captions; the preview of the printout speaks it too, with its
// page counter and stepping.
TEST_F(ImprimirTest, TheDialogAndThePreviewSpeakTheChosenLanguage)
{
    RegistoRelatorios::Variante v;
    v.relatorio = [](RegistoRelatorios::ContextoImpressao &c) {
        c.superficie->DocBegin();
        // Three pages give the counter a total to show, as in "Page 1 of 3".
        for (long pagina = 1; pagina <= 3; ++pagina) {
            c.superficie->Page(pagina);
            c.superficie->TextOut(1000, 1000, QStringLiteral("Página %1").arg(pagina));
        }
        c.superficie->DoPrintPreview();
    };
    RegistoRelatorios::Regista(QStringLiteral("Resumo"), {{v}, {}});
    struct Caso
    {
        float idioma;
        const char *data;
        const char *sair;
        const char *seguinte;
        const char *contador;
    };
    // Portuguese comes last, so IdiomaActual ends at 1. The fixture does not put that global back,
    // so a new language belongs before this last row.
    const Caso casos[] = {
        {2, "07/Mar/2024", "Close", "Next Page", "Page 1 of 3"},
        {1, "07/mar./2024", "Sair", "Página seguinte", "Página 1 de 3"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        // The language is set before its texts are loaded, and both come before the request, so
        // the dialog takes its captions in that language.
        IdiomaActual = caso.idioma;
        Linguagens2::CarregaTextos();
        frmImprimir *d = pede(QStringLiteral("Resumo"));
        ASSERT_NE(d, nullptr);
        // SetUp chose a Portuguese locale, so "07/Mar/2024" in the first round can only come from
        // the language chosen here.
        EXPECT_EQ(d->TXTC[6]->text(), QString::fromUtf8(caso.data));
        EXPECT_EQ(d->Cancelar->LblCAPTION()->text(), QString::fromUtf8(caso.sair));
        for (CommandB *botao : {d->Ok, d->PDF, d->Cancelar}) {
            EXPECT_TRUE(botao->FaceEstilo()) << botao->objectName().toStdString();
            EXPECT_GE(botao->width(), botao->LblCAPTION()->fontMetrics().horizontalAdvance(botao->LblCAPTION()->text()));
        }

        carrega(d->Ok);
        // The list keeps the previews of earlier rounds as well, so the last one belongs to this
        // round.
        ASSERT_FALSE(scriptedHost().previews().isEmpty());
        print::PreviewWindow previsao(scriptedHost().previews().last());
        previsao.show();
        // Makes the preview widget build its pages now, before the counter is read.
        previsao.view()->updatePreview();
        EXPECT_EQ(previsao.nextButton->text(), QString::fromUtf8(caso.seguinte));
        EXPECT_EQ(previsao.pageLabel->text(), QString::fromUtf8(caso.contador));
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Two requests reach one dialog. The second has to undo the layout and the unsaved text that the
// first left behind.
TEST_F(ImprimirTest, EveryRequestLaysTheDialogOutForItsKey)
{
    regista(QStringLiteral("Actividades"));
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    d->TXTC[2]->setText(QStringLiteral("por gravar"));
    // A separate object rather than a second pede, which would destroy the first editor while the
    // dialog is open for it.
    EditorTeste actividades(QStringLiteral("frmActividades"), QStringLiteral("Actividades"));
    actividades.Imprimir();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmImprimir")), d);
    EXPECT_TRUE(d->Frame4->isVisibleTo(d));
    EXPECT_FALSE(d->Frame7->isVisibleTo(d));
    EXPECT_TRUE(d->Option4->isChecked());
    // The fields are read again, not kept from the other request.
    EXPECT_EQ(d->TXTC[2]->text(), QStringLiteral("Moradia T3"));
}

// One row per request, all laid out in the same dialog. "PlanoCapitulos" comes several times
// because the flags, not the key alone, decide its frame, paper and orientation.
TEST_F(ImprimirTest, EachKeyGetsItsOptionFramePaperAndOrientation)
{
    const struct
    {
        const char *chave;
        const char *plano; // the chapter-plan flag the editor sets, if any
        const char *moldura; // the option frame shown, if any
        // A row of Combo1, not a paper size in itself.
        int papel;
        bool horizontal;
        bool pdf;
    } casos[] = {
        {"Artigos", nullptr, "Frame7", 9, false, true},
        {"Recursos", nullptr, nullptr, 9, false, true},
        {"ActividadesBD", nullptr, "Frame4", 9, false, true},
        {"Autos2", nullptr, "Frame5", 9, true, true},
        {"Quantidades", nullptr, "Frame5", 9, false, true},
        {"MapaComparativo", nullptr, "Frame6", 9, false, true},
        {"PlanoCapitulos", nullptr, "Frame9", 8, true, true},
        {"PlanoCapitulos", "planoMOEQ", "Frame9", 8, true, true},
        {"PlanoCapitulos", "planodepagamentos", nullptr, 8, true, true},
        {"PlanoCapitulos", "cronogramafinanceiro", nullptr, 9, false, true},
        {"PlanoSemanal1", nullptr, nullptr, 9, true, false},
        {"PlanoSemanal3", nullptr, nullptr, 9, false, false},
    };
    for (const auto &caso : casos) {
        const QString chave = QString::fromLatin1(caso.chave);
        SCOPED_TRACE(testing::Message() << caso.chave << " " << (caso.plano ? caso.plano : ""));
        ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmImprimir"));
        auto *d = qobject_cast<frmImprimir *>(janela);
        ASSERT_NE(d, nullptr);
        // All five flags are written each time, since the dialog stays open from case to case and
        // one left true would spoil the next layout.
        for (const char *plano : {"planodepagamentos", "planoMOEQ", "planoMOSemanal", "planoEQSemanal", "cronogramafinanceiro"})
            d->setProperty(plano, caso.plano && QByteArray(plano) == caso.plano);
        // A null source is enough here, as the dialog is only laid out and no print button is
        // pressed.
        ChamaOperacao(d, "PedeImpressao", Q_ARG(QObject *, nullptr), Q_ARG(QString, chave));
        // With no frame named in the case, the expected value is false for all five, so each of
        // them must be hidden.
        for (QGroupBox *moldura : {d->Frame4, d->Frame5, d->Frame6, d->Frame7, d->Frame9})
            EXPECT_EQ(moldura->isVisibleTo(d), caso.moldura && moldura->objectName() == QLatin1String(caso.moldura))
                << moldura->objectName().toStdString();
        EXPECT_EQ(d->Combo1->currentIndex(), caso.papel);
        EXPECT_EQ(d->Option14->isChecked(), caso.horizontal);
        // The weekly plans hide the button altogether, which differs from the disabled button
        // shown when no target is registered.
        EXPECT_EQ(d->PDF->isVisibleTo(d), caso.pdf);
        // Check3 starts ticked and keeps Check2 disabled. The click unticks it, which selects
        // Option13 and frees Check2.
        if (chave == QLatin1String("Autos2")) {
            EXPECT_TRUE(d->Check3->isChecked());
            EXPECT_FALSE(d->Check2->isEnabled());
            d->Check3->click();
            EXPECT_TRUE(d->Option13->isChecked());
            EXPECT_TRUE(d->Check2->isEnabled());
        }
        // Shares Frame5 with "Autos2" but offers neither of these two boxes.
        if (chave == QLatin1String("Quantidades")) {
            EXPECT_FALSE(d->Check3->isVisibleTo(d) || d->Check2->isVisibleTo(d));
        }
        // Exactly one of the two choices may show: comparing two booleans for inequality is an
        // exclusive or. Which one it is stays open here.
        if (chave == QLatin1String("PlanoCapitulos") && caso.moldura) {
            EXPECT_NE(d->Check6->isVisibleTo(d), d->Option15[0]->isVisibleTo(d));
        }
        if (chave == QLatin1String("Artigos")) {
            // Only the sale list adds VAT.
            EXPECT_TRUE(d->Check5->isVisibleTo(d));
            d->Option8->click();
            EXPECT_FALSE(d->Check5->isVisibleTo(d));
        }
    }
}

// A refused entry empties the field; it is neither clipped nor replaced by the value before it.
// After "99", typing "100" leaves "", not "99". Both ends of the range, 0 and 99, are accepted.
TEST_F(ImprimirTest, VatRateKeepsOnlyNumbersFrom0To99InTheLocalForm)
{
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    const struct { const char *escrito; const char *fica; } casos[] = {
        {"99", "99"}, {"100", ""}, {"-1", ""}, {"6,5", "6,5"}, {"abc", ""}, {"0", "0"}};
    for (const auto &caso : casos) {
        d->Text2->setText(QString::fromLatin1(caso.escrito));
        EXPECT_EQ(d->Text2->text(), QString::fromLatin1(caso.fica)) << caso.escrito;
    }
}

TEST_F(ImprimirTest, FontSizeIsBoundedAtLoadAndByTheFontDialog)
{
    // The bounds are 9 and 11: 8 is raised to 9, 12.5 is lowered to 11 and 10 stays as it is.
    const struct { double guardado; double mostrado; } casos[] = {{8, 9}, {12.5, 11}, {10, 10}};
    for (const auto &caso : casos) {
        TamanhoLetraImpressao = caso.guardado;
        frmImprimir *d = pede(QStringLiteral("Resumo"));
        ASSERT_NE(d, nullptr);
        // The global itself is corrected, not just the label, so the report prints with the size
        // shown.
        EXPECT_EQ(TamanhoLetraImpressao, caso.mostrado) << caso.guardado;
        EXPECT_EQ(d->Label2->text(), QLocale().toString(caso.mostrado));
    }
    frmImprimir *d = qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
    QFont escolhida(QStringLiteral("Times New Roman"));
    escolhida.setPointSizeF(14);
    scriptedHost().expectFont(escolhida);
    carrega(d->Command1);
    // The 14 is not lowered to 11 as a stored size would be: the size stays at the 10 of the last
    // case, and only the font's name is taken.
    EXPECT_EQ(TamanhoLetraImpressao, 10.0);
    EXPECT_EQ(NomeFonteImpressao, QStringLiteral("Times New Roman"));
    // An empty answer means that the user cancelled the font dialog, which must leave the name
    // alone.
    scriptedHost().expectFont(std::nullopt);
    carrega(d->Command1);
    EXPECT_EQ(NomeFonteImpressao, QStringLiteral("Times New Roman"));
}

TEST_F(ImprimirTest, AnUnknownLogoPositionSelectsNoneAndOkStoresNothingForIt)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("posicaologo"), QStringLiteral("3"));
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    // QButtonGroup gives -1 when none of its buttons is checked.
    EXPECT_EQ(d->GrupoOption12->checkedId(), -1);
    carrega(d->Ok);
    // OK with no position checked leaves the stored 3 alone, so the -1 does not end up in the
    // settings.
    EXPECT_EQ(ImpressaoFixture::definicao("posicaologo"), QStringLiteral("3"));
    // The preview left the dialog open, so the same one is used again. A position the user does
    // choose is stored, here as 2.
    d->Option12[2]->click();
    carrega(d->Ok);
    EXPECT_EQ(ImpressaoFixture::definicao("posicaologo"), QStringLiteral("2"));
}

TEST_F(ImprimirTest, TheLogoPreviewTakesTheLogosProportionsInsideItsFixedBox)
{
    // Makes a picture of a given size in the temporary folder. Its pixels are never set, since
    // only the proportions matter.
    const auto imagem = [this](const char *nome, int largura, int altura) {
        const QString caminho = fixture.pasta(QString::fromLatin1(nome));
        QImage(largura, altura, QImage::Format_RGB32).save(caminho);
        return caminho;
    };
    CaminhoLogotipo = imagem("largo.png", 200, 50);
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->logotipo->Caption(), QStringLiteral("largo.png"));
    // The box is 120 by 60. A picture of 200 x 50 is held by the width and scaled by 0.6, which
    // gives 120 x 30.
    EXPECT_EQ(d->Image1->size(), QSize(120, 30));
    // A second logo is fitted to the first box again, not to what the first left.
    scriptedHost().expectOpenFile(imagem("alto.png", 50, 200), Linguagens2::Traduz(3023));
    carrega(d->logotipo);
    // 50 x 200 is held by the height and scaled by 0.3, which gives 15 x 60. Fitted to the 120 x
    // 30 left by the first logo, it could have been only 30 high.
    EXPECT_EQ(d->Image1->size(), QSize(15, 60));
    EXPECT_EQ(CaminhoLogotipo, fixture.pasta(QStringLiteral("alto.png")));

    d->Check1->click();
    EXPECT_TRUE(LogotipoVisivel);
    EXPECT_FALSE(d->TXTC[0]->isEnabled());

    // No file of this name was made. The stale path must clear both the caption and the picture,
    // not leave the last logo on show.
    CaminhoLogotipo = fixture.pasta(QStringLiteral("apagado.png"));
    pede(QStringLiteral("Resumo"));
    EXPECT_TRUE(d->logotipo->Caption().isEmpty());
    EXPECT_TRUE(d->Image1->pixmap().isNull());
}

TEST_F(ImprimirTest, LockedBudgetPrintsTheTypedHeaderWritesNothingAndSaysSoOnce)
{
    // The budget is locked before the request, so the dialog opens on a read-only connection.
    fixture.reabre(true);
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    d->TXTC[2]->setText(QStringLiteral("Moradia T4"));
    d->TXTC[3]->setText(QStringLiteral("Porto"));
    // Two header fields were changed, but one answer is queued: the notice comes once for the
    // press, not once for each field.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    carrega(d->Ok);
    ASSERT_EQ(chamadas.size(), 1u);
    // The typed text still reaches the paper, although the budget keeps "Moradia T3".
    EXPECT_EQ(chamadas[0].cabecalho[2], QStringLiteral("Obra: Moradia T4"));
    EXPECT_EQ(ImpressaoFixture::propriedade(1), QStringLiteral("Moradia T3"));
}

TEST_F(ImprimirTest, AKeyWithoutAReportPrintsNothingAndBeginsNoFile)
{
    print::registerTarget(print::TargetPdf, [] { return std::make_unique<AlvoFicheiroTeste>(); });
    // The record is static and outlives each target, so it is cleared before its counter is relied
    // on.
    AlvoFicheiroTeste::registo() = {};
    frmImprimir *d = pede(QStringLiteral("Trabalhos a Mais"));
    // The dialog opens even for a key with no report; the user is told only on asking for the
    // printout.
    ASSERT_NE(d, nullptr);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5537));
    carrega(d->Ok);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5537));
    // Called directly, so the handler's own check is reached whatever state the button is in.
    d->PDF_Click();
    // The target counts even the files it refuses, so 0 means that beginFile was not called at
    // all.
    EXPECT_EQ(AlvoFicheiroTeste::registo().criados, 0);
}

TEST_F(ImprimirTest, GuardsAreCheckedAtEveryPress)
{
    // Registered with no guard of its own, so the refusal below comes from the key.
    regista(QStringLiteral("RecursosBD"));
    frmImprimir *d = pede(QStringLiteral("RecursosBD"));
    ASSERT_NE(d, nullptr);
    // The price database's listings need its administrator mode, whatever guard they bring:
    // the security window asks for it, and without it nothing prints.
    scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
    scriptedHost().expectModal([](QWidget &) { return int(QDialog::Rejected); }, QStringLiteral("frmPedeSegredo"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1021));
    carrega(d->Ok);
    EXPECT_TRUE(chamadas.empty());

    pede(QStringLiteral("Resumo"));
    // Closed after the request was laid out, so the refusal depends on a check made at the press,
    // not on one remembered from the opening.
    DbOrcamento.close();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5127));
    carrega(d->Ok);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(scriptedHost().previews().isEmpty());
}

TEST_F(ImprimirTest, ASourceClosedBeforeOkIsReported)
{
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    // Destroys the editor while the dialog still has it as its source. The dialog must notice this
    // at the press and must not follow the old pointer.
    editor.reset();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5542));
    carrega(d->Ok);
    EXPECT_TRUE(chamadas.empty());
}

TEST_F(ImprimirTest, AFailingReportIsReportedNeverTakenForSuccess)
{
    regista(QStringLiteral("Resumo"), Fim::Falha);
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    // The cause is said in the user's language; the report's own words go to the log.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7606));
    carrega(d->Ok);
    // The call is recorded before the throw, so this one element shows that the report did run and
    // was not refused beforehand.
    EXPECT_EQ(chamadas.size(), 1u);
    EXPECT_TRUE(scriptedHost().previews().isEmpty());
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    EXPECT_FALSE(scriptedHost().asked().back().text.contains(QStringLiteral("grelha vazia")));
}

// Adds a PDF target that writes plain text, and an "Antigo.pdf" with known content to tell whether
// an existing file was touched.
class ImprimirPdfTest : public ImprimirTest
{
protected:
    void SetUp() override
    {
        ImprimirTest::SetUp();
        // Each printout gets a new target from this factory, which is why the tests look at the
        // static record and not at an instance.
        print::registerTarget(print::TargetPdf, [] { return std::make_unique<AlvoFicheiroTeste>(); });
        AlvoFicheiroTeste::registo() = {};
        QFile antigo(fixture.pasta(QStringLiteral("Antigo.pdf")));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // The bytes reach the disk when the local file object closes at the end of this function,
        // before the test body runs.
        antigo.write("antigo");
    }
    // Gives "(none)" for a file that cannot be opened, so it is not mistaken for an empty one.
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
};

TEST_F(ImprimirPdfTest, CreatePdfAsksForTheFileKeepsItsEndingAndClosesTheDialog)
{
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->PDF->isEnabled());
    d->Combo1->setCurrentIndex(3); // Ledger, 17 x 11 in.
    // This Ledger is already wider than high, so landscape turns it to 11 x 17 inches, which is
    // 792 x 1224 points at 72 to the inch.
    d->Option14->click();
    const QString caminho = fixture.pasta(QStringLiteral("Obra.PDF"));
    scriptedHost().expectSaveFile(caminho, Linguagens2::Traduz(5539));
    carrega(d->PDF);
    // A reference into the static record, so these checks must come before the second printout
    // below overwrites it.
    const AlvoFicheiroTeste::Registo &r = AlvoFicheiroTeste::registo();
    EXPECT_EQ(r.caminho, caminho);
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(conteudo(caminho), QByteArray("Obra: Moradia T3"));
    // Ledger turned to landscape is 11 x 17 inches, not Legal.
    EXPECT_EQ(QPageLayout(r.papel, QPageLayout::Landscape, {}).fullRectPoints().size(), QSize(792, 1224));
    EXPECT_EQ(r.orientacao, print::Landscape);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmImprimir")), nullptr);

    // The finished file closed the dialog, so the old pointer must not be used again. This round
    // gives a name with no ending, which gains ".pdf", while "Obra.PDF" above kept its capitals.
    d = pede(QStringLiteral("Resumo"));
    scriptedHost().expectSaveFile(fixture.pasta(QStringLiteral("Mapa")));
    carrega(d->PDF);
    EXPECT_EQ(AlvoFicheiroTeste::registo().caminho, fixture.pasta(QStringLiteral("Mapa.pdf")));
}

TEST_F(ImprimirPdfTest, NothingIsWrittenWhenTheUserGivesUpOrTheReportStops)
{
    const QString antigo = fixture.pasta(QStringLiteral("Antigo.pdf"));
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    // An empty answer means that the user cancelled the file dialog.
    scriptedHost().expectSaveFile(std::nullopt);
    carrega(d->PDF);
    EXPECT_EQ(AlvoFicheiroTeste::registo().criados, 0);

    d = pede(QStringLiteral("Resumo"));
    scriptedHost().expectSaveFile(antigo);
    scriptedHost().expectMessage(ui::MsgAnswer::No, Linguagens2::Traduz(5538));
    carrega(d->PDF);
    // The question about replacing the file comes before the target is begun, so a "No" leaves the
    // counter at 0.
    EXPECT_EQ(AlvoFicheiroTeste::registo().criados, 0);
    EXPECT_TRUE(chamadas.empty());

    // Both endings must abort the file; they differ in what the user is told. A report that stops
    // by itself ends silently, while one that throws brings a message.
    for (Fim fim : {Fim::Para, Fim::Falha}) {
        regista(QStringLiteral("Resumo"), fim);
        // Cleared in each round, or the abort of the first would pass for that of the second.
        AlvoFicheiroTeste::registo() = {};
        d = pede(QStringLiteral("Resumo"));
        scriptedHost().expectSaveFile(antigo);
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(5538));
        if (fim == Fim::Falha)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5541));
        carrega(d->PDF);
        EXPECT_TRUE(AlvoFicheiroTeste::registo().abortado);
        // The user agreed to replace the file, yet its content survives: the target writes only in
        // DoPrintPreview, which neither report reaches.
        EXPECT_EQ(conteudo(antigo), QByteArray("antigo"));
    }

    // A file that cannot be begun is told, and no report runs.
    chamadas.clear();
    d = pede(QStringLiteral("Resumo"));
    // The folder "nao" does not exist, so beginFile returns false.
    scriptedHost().expectSaveFile(fixture.pasta(QStringLiteral("nao/existe.pdf")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5690));
    carrega(d->PDF);
    EXPECT_TRUE(chamadas.empty());
}

// The PDF writer's refusal of a file it cannot make names the file and why once, the sentence
// once with them.
TEST_F(ImprimirPdfTest, APdfThatCannotBeMadeIsToldWithItsPathAndReasonOnce)
{
    // Takes the place of the text target from SetUp, so the refusal comes from the real writer.
    print::registerTarget(print::TargetPdf, [] { return std::make_unique<pdf::PdfSurface>(); });
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    const QString caminho = fixture.pasta(QStringLiteral("nao/existe.pdf"));
    scriptedHost().expectSaveFile(caminho);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5690));
    carrega(d->PDF);
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    const QString dito = scriptedHost().asked().back().text;
    // Counted, not just searched for: if the target and the dialog each added the path, it would
    // be there twice.
    EXPECT_EQ(dito.count(caminho), 1) << dito.toStdString();
    EXPECT_EQ(dito.count(Linguagens2::Traduz(5690)), 1) << dito.toStdString();
    EXPECT_TRUE(dito.contains(QStringLiteral("("))) << "the reason the system gave: " << dito.toStdString();
}

TEST_F(ImprimirPdfTest, CreatePdfIsDisabledForAReportUsingWhatTheFileTargetLacks)
{
    RegistoRelatorios::Variante resumo{QStringLiteral("Option4"), [](RegistoRelatorios::ContextoImpressao &) {}, {}};
    // This variant names no option and serves Option5 here, while the first is tied to Option4.
    // Its last member lists what the report draws with, and the test target offers every operation
    // except ForeColor.
    RegistoRelatorios::Variante discriminadas{{}, [](RegistoRelatorios::ContextoImpressao &) {}, {QStringLiteral("ForeColor")}};
    RegistoRelatorios::Regista(QStringLiteral("Actividades"), {{resumo, discriminadas}, {}});
    frmImprimir *d = pede(QStringLiteral("Actividades"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->PDF->isEnabled());
    // The button follows the chosen variant at each click, so it must go off here and come back
    // with Option4.
    d->Option5->click();
    EXPECT_FALSE(d->PDF->isEnabled());
    d->Option4->click();
    EXPECT_TRUE(d->PDF->isEnabled());
}


// "Criar PDF" with the program's own PDF target, as the program registers it at start-up.
class ImprimirPdfProgramaTest : public ImprimirTest
{
protected:
    void SetUp() override
    {
        ImprimirTest::SetUp();
        pdf::registerPdfTarget();
        // Notes the path instead of starting a viewer, and returns true as if the document had
        // been opened.
        shell::setDocumentOpener([this](const QString &caminho) {
            abertos << caminho;
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds this, so it is removed before the test object goes away.
        shell::setDocumentOpener({});
        print::registerTarget(print::TargetPdf, {});
        ImprimirTest::TearDown();
    }
    QStringList abertos;
};

TEST_F(ImprimirPdfProgramaTest, CreatePdfWritesTheReportAndOpensItOnce)
{
    frmImprimir *d = pede(QStringLiteral("Resumo"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->PDF->isEnabled());
    const QString caminho = fixture.pasta(QStringLiteral("Resumo.pdf"));
    scriptedHost().expectSaveFile(caminho);
    carrega(d->PDF);
    // An assertion, since the text of an invalid file would tell nothing.
    ASSERT_TRUE(pdfcheck::isValid(caminho));
    EXPECT_TRUE(pdfcheck::text(caminho).contains(QStringLiteral("Obra: Moradia T3")));
    // One element is added for each opening, so a size of 1 rules out both none and a second.
    EXPECT_EQ(abertos.size(), 1);
}

} // namespace
