/*
 * Checks the help documents and the window that shows them. The plain test reads the documents
 * straight through DocumentosAjuda; the fixture tests open the window through WindowRegistry and
 * compare what it shows with text cut from the same documents or with fixed strings. Language,
 * works mode and the asking window reach it through the globals IdiomaActual, ModoObras and
 * FormTutorial, so these have to be set before the window is opened. The fixture puts them back
 * after a test.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "help/DocumentosAjuda.h"
#include "help/JanelasAjuda.h"
#include "help/Tutorial2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The order counts: the list is compared whole with what Seccoes returns, so a section added or
// moved in the documents has to change here at the same position.
const QStringList ajudaSeccoes{
    "FrmArtigos",         "FrmArtgActvRec",        "FrmActvRec",           "FrmInserirActividades", "FrmInserirRecursos",
    "FrmMargens",         "FrmMargensCapitulos",   "FrmResumo",            "FrmActividades",        "FrmRecursos",
    "FrmPrecosDirectos",  "FrmGrupos",             "FrmCurvaABC",          "FrmPropriedades",       "FrmMapasComparativos",
    "FrmControleCustos",  "FrmMapasComparativos2", "FrmMapaCompEmpresas",  "FrmMapaCompEmpresas2",  "FrmAutos2",
    "FrmMapasTrabalhosAMais"};

// Cuts a section out of the document's plain text by character position; inicio is included and
// fim is not, so 10 and 25 give 15 characters. An unknown name gives an empty string, which the
// tests treat as a failure.
QString ajudaTextoSeccao(int idioma, const QString &nome)
{
    const QTextDocument &d = DocumentosAjuda::Ajuda(idioma);
    const auto s = DocumentosAjuda::Seccao(d, nome);
    if (!s)
        return {};
    return d.toPlainText().mid(s->inicio, s->fim - s->inicio);
}

class Tutorial2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before abre, which opens the window by its registered name.
        registerHelpWindows(QStringLiteral("1.0.0"));
        IdiomaActual = 1;
        // The toolbar's instructions come from the text table, as every start fills it.
        Linguagens2::CarregaTextos();
        ModoObras = false;
    }

    void TearDown() override
    {
        // Takes away windows a test left open, so that the next test does not meet them.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        // It may point at pedinte, which dies with the fixture, so the global must not keep it.
        FormTutorial = nullptr;
        IdiomaActual = 1;
        ModoObras = false;
    }

    // The help window about a window of that name (none: the toolbar).
    Tutorial2 *abre(const QString &janela = {})
    {
        // An object waiting on deleteLater is destroyed when this event is delivered, and no event
        // loop runs here. Delivering it by hand finishes off a window closed earlier in the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pedinte.setObjectName(janela);
        // The title is made from the name, so a test can tell when the help window falls back on
        // it: frmResumo gives "frmResumo caption".
        pedinte.setWindowTitle(janela + QStringLiteral(" caption"));
        FormTutorial = janela.isEmpty() ? nullptr : &pedinte;
        auto *ajuda = qobject_cast<Tutorial2 *>(WindowRegistry::open(QStringLiteral("Tutorial2")));
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        EXPECT_NE(ajuda, nullptr);
        return ajuda;
    }

    // One widget plays each asking window in turn: abre renames it and points FormTutorial at it.
    // It is never shown.
    QWidget pedinte;
};


// Holds the language documents to one list of sections, then walks the how-to guide's entries by
// position.
TEST(DocumentosAjuda, EveryLanguagesHelpDocumentHoldsTheSameSectionsInOrderAndTheGuideItsOutline)
{
    // Filled in language order, so language n is at index n - 1 and at(3) is French.
    QStringList primeiras;
    for (int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(idioma);
        EXPECT_EQ(DocumentosAjuda::Seccoes(DocumentosAjuda::Ajuda(idioma)), ajudaSeccoes);
        for (const QString &nome : ajudaSeccoes)
            EXPECT_FALSE(ajudaTextoSeccao(idioma, nome).trimmed().isEmpty()) << nome.toStdString();
        primeiras << ajudaTextoSeccao(idioma, QStringLiteral("FrmArtigos"));
    }
    // A set drops duplicates, so two languages sharing one text would leave 3 here.
    EXPECT_EQ(QSet<QString>(primeiras.begin(), primeiras.end()).size(), 4) << "each language has a text of its own";
    EXPECT_TRUE(primeiras.at(3).contains(QStringLiteral("chapitres"))) << "French read with its accents: "
                                                                       << primeiras.at(3).toStdString();
    // A wrongly decoded é would break this match, while plain letters would still pass.
    EXPECT_TRUE(primeiras.at(3).contains(QStringLiteral("regroupés")));
    EXPECT_EQ(DocumentosAjuda::NomeFicheiro(2), QStringLiteral("AjudaEN.rtf"));
    // 7 is outside the languages 1 to 4 and falls back on the Portuguese file.
    EXPECT_EQ(DocumentosAjuda::NomeFicheiro(7), QStringLiteral("AjudaPT.rtf"));
    const QTextDocument &guia = DocumentosAjuda::ComoFazer();
    const QString texto = guia.toPlainText();
    const auto entradas = DocumentosAjuda::Entradas(guia);
    QStringList titulos;
    int capitulos = 0;
    for (const auto &e : entradas) {
        // A chapter heading adds 1 and a section 0, so the sum is the number of chapters.
        capitulos += e.capitulo;
        // Titles, like texts, are stored as start and end positions in the guide's plain text, not
        // as strings.
        titulos << texto.mid(e.titulo.inicio, e.titulo.fim - e.titulo.inicio);
    }
    EXPECT_EQ(capitulos, 2);
    // Stops the test here on a wrong size, as the fixed positions below would run past the end.
    // The 14 entries are two chapters, at 0 and 9, with eight sections after the first and four
    // after the second.
    ASSERT_EQ(entradas.size(), 14u);
    EXPECT_EQ(titulos.first(), QStringLiteral("ORÇAMENTAÇÃO"));
    EXPECT_EQ(titulos.at(9), QStringLiteral("GESTÃO DE OBRAS"));
    EXPECT_EQ(titulos.last(), QStringLiteral("Elaborar Autos de Medição"));
    // The section before the second chapter ends with its own text, no marker left over.
    const auto &grupos = entradas.at(8);
    EXPECT_EQ(titulos.at(8), QStringLiteral("Compreender o conceito de Grupos"));
    const QString textoGrupos = texto.mid(grupos.texto.inicio, grupos.texto.fim - grupos.texto.inicio);
    EXPECT_FALSE(textoGrupos.contains(QLatin1Char('\\')));
    EXPECT_TRUE(textoGrupos.trimmed().endsWith(QStringLiteral("base de dados.")));
}

// Opens the window once for each case and compares its page with the section cut directly from the
// document of that language.
TEST_F(Tutorial2Test, TheHelpPageFollowsLanguageWorksModeAndTheWindowAsked)
{
    struct Caso
    {
        int idioma;
        bool obras;
        // Object name given to the asking window. It begins with a small f where the section name
        // has a capital one, and the lookup has to bridge that.
        const char *janela;
        const char *seccao; // empty: no help
    };
    // In works mode a window gets the section whose name ends in 2: frmMapasComparativos leads to
    // FrmMapasComparativos2 with obras true and to FrmMapasComparativos without it. frmControle
    // must not pick up FrmControleCustos.
    const Caso casos[] = {
        {1, false, "frmArtigos", "FrmArtigos"},
        {2, false, "frmArtigos", "FrmArtigos"},
        {4, false, "frmRecursos", "FrmRecursos"},
        {3, false, "frmArtigos", "FrmArtigos"},
        {3, false, "frmMapasTrabalhosAMais", "FrmMapasTrabalhosAMais"},
        {1, false, "frmMapasComparativos", "FrmMapasComparativos"},
        {1, true, "frmMapasComparativos", "FrmMapasComparativos2"},
        {1, true, "frmMapaCompEmpresas", "FrmMapaCompEmpresas2"},
        // Not the section of a longer name that begins the same way.
        {1, false, "frmControle", ""},
        {1, false, "frmPlanoCapitulos", ""},
        // A window with no page says so in the language in force.
        {2, false, "frmControle", ""},
        {3, false, "frmControle", ""},
        {4, true, "frmPlanoCapitulos", ""},
    };
    // In language order, read with idioma - 1.
    const QString indisponivel[] = {QStringLiteral("AJUDA INDISPONÍVEL"), QStringLiteral("HELP UNAVAILABLE"),
                                    QStringLiteral("AYUDA NO DISPONIBLE"), QStringLiteral("AIDE INDISPONIBLE")};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.janela) + " in language " + std::to_string(caso.idioma));
        IdiomaActual = float(caso.idioma);
        ModoObras = caso.obras;
        Tutorial2 *ajuda = abre(QString::fromLatin1(caso.janela));
        // An empty seccao begins with the terminating zero, so the condition is false and the
        // notice is expected: frmControle in language 3 gives indisponivel[2], the Spanish one.
        const QString esperado = *caso.seccao ? ajudaTextoSeccao(caso.idioma, QString::fromLatin1(caso.seccao))
                                              : indisponivel[caso.idioma - 1];
        // Both sides are trimmed, so blank lines at the edges of a section do not count.
        EXPECT_EQ(ajuda->RichTextBox1->toPlainText().trimmed(), esperado.trimmed());
        // The lists that have a context menu offer its picture; the others have none to show.
        const bool comMenu = QByteArray(caso.janela) == "frmArtigos" || QByteArray(caso.janela) == "frmRecursos";
        EXPECT_EQ(ajuda->Check1->isVisible(), comMenu);
        EXPECT_EQ(ajuda->Picture1->pixmap().isNull(), !comMenu);
        // click() also works on a hidden button as long as it is enabled, so this shows too that
        // ticking brings up nothing where there is no picture.
        ajuda->Check1->click();
        EXPECT_EQ(ajuda->Picture1->isVisible(), comMenu);
        // Deleted so that the next case gets a window built under its own language and mode.
        delete ajuda;
    }
    ModoObras = false;
    IdiomaActual = 1;
    Tutorial2 *ajuda = abre(QStringLiteral("frmArtgActvRec"));
    // This window has a title of its own in the help; frmResumo below has none and shows the
    // caption of the asking window.
    EXPECT_EQ(ajuda->Text1->text(), QStringLiteral("Composição de preços de artigo"));
    delete ajuda;
    ajuda = abre(QStringLiteral("frmResumo"));
    EXPECT_EQ(ajuda->Text1->text(), QStringLiteral("frmResumo caption"));
}

// With no asking window the help is about the toolbar, and its read mark is stored under the key
// ending in tbToolBar.
TEST_F(Tutorial2Test, TheToolbarPageListsItsInstructionsAndKeepsTheReadMark)
{
    // A mark left by an earlier run would make the unticked check below fail.
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("lido-tbToolBar"));
    Tutorial2 *ajuda = abre();
    EXPECT_EQ(ajuda->Text1->text(), QStringLiteral("Barra de Ferramentas"));
    // Rows run from 0 to 28; a wrong count stops the test before they are read.
    ASSERT_EQ(ajuda->MSFG->Rows(), 29);
    EXPECT_EQ(ajuda->MSFG->TextMatrix(0, 1), QStringLiteral("Cria um novo ficheiro de orçamento."));
    EXPECT_EQ(ajuda->MSFG->TextMatrix(28, 1), QStringLiteral("Altera as cores de fundo do programa."));
    // These rows have no instruction, yet they stay in the grid so that later rows keep their
    // numbers.
    for (int r : {20, 23, 25})
        EXPECT_TRUE(ajuda->MSFG->TextMatrix(r, 1).isEmpty()) << r;
    // The empty rows are held to the same minimum height as the others.
    for (int r = 0; r < 29; ++r)
        EXPECT_GE(ajuda->MSFG->RowHeight(r), 700) << r;
    EXPECT_GT(ajuda->MSFG->RowHeight(18), ajuda->MSFG->RowHeight(3)); // a long instruction takes more lines
    EXPECT_FALSE(ajuda->Check2->isChecked());

    // One wheel notch is 120, negative for downwards, and moves three rows: 0 to 3. The two upward
    // notches that follow go back to 0 and stop there instead of passing the top.
    ajuda->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(ajuda->MSFG->TopRow(), 3);
    ajuda->MouseWheel(0, 120, 0, 0);
    ajuda->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(ajuda->MSFG->TopRow(), 0);

    ajuda->Check2->setChecked(true);
    // Closing is what stores the mark; the value is read from the settings straight afterwards.
    ajuda->close();
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("lido-tbToolBar")),
              QStringLiteral("1"));
    // The second window starts from the stored mark, not from the state of the first.
    ajuda = abre();
    EXPECT_TRUE(ajuda->Check2->isChecked());
}

// Switches between the two tabs, then opens and closes sections by their position in Entradas.
TEST_F(Tutorial2Test, TheHowToListIsBuiltOnceAndOpensOneSectionAtATime)
{
    Tutorial2 *ajuda = abre(QStringLiteral("frmArtigos"));
    ajuda->TabStrip1_Click(1);
    ajuda->TabStrip1_Click(0);
    EXPECT_FALSE(ajuda->PanelComoFazer->isVisible());
    ajuda->TabStrip1_Click(1);
    // The guide's tab was chosen twice, but the list was built the first time only and kept while
    // the other tab was in front.
    EXPECT_EQ(ajuda->Construcoes, 1);
    ASSERT_EQ(ajuda->Entradas.size(), 14u);
    EXPECT_EQ(ajuda->Entradas[0].marca, QStringLiteral("CAPITULO"));
    // A heading has no arrow, because there is nothing under it to open.
    EXPECT_FALSE(ajuda->Entradas[0].seta->isVisible());

    ajuda->AbreSeccao(0); // a chapter heading opens nothing
    EXPECT_FALSE(ajuda->ImagemFechar->isVisible());
    ajuda->AbreSeccao(1);
    EXPECT_TRUE(ajuda->Entradas[1].texto->isVisible());
    EXPECT_TRUE(ajuda->Entradas[1].texto->toPlainText().startsWith(QStringLiteral("Iniciar um novo Orçamento")));
    // While one section is open the arrows of the others are hidden, so a second one cannot be
    // opened beside it.
    EXPECT_FALSE(ajuda->Entradas[2].seta->isVisible());
    ajuda->ImagemFechar_Click();
    EXPECT_FALSE(ajuda->Entradas[1].texto->isVisible());
    EXPECT_TRUE(ajuda->Entradas[2].seta->isVisible());
    // Closing brings the arrows back for sections but not for entry 9, the second chapter heading.
    EXPECT_FALSE(ajuda->Entradas[9].seta->isVisible());
}

} // namespace
