/*
 * Checks the print control: its button shows the document that a replaceable factory made for it,
 * and the usual factory gives a preview surface with captions in the user's language. The factory
 * is shared by all controls, so a test sets it before making one. Previews land in the scripted
 * host, where they can be counted and opened.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Print_Swift.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/PreviewWindow.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

// A print document that counts its previews.
class PrintDocTestDocumento : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The control knows nothing of this class, so Show has to be reachable by name through Qt's
    // meta-object system; without Q_INVOKABLE it would not be found.
    Q_INVOKABLE void Show() { ++previsoes; }
    int previsoes = 0;
};

TEST(PrintDoc, ButtonShowsTheDocumentsPreview)
{
    Print_Swift::setFabricaDocumento([](QWidget *dono) { return new PrintDocTestDocumento(dono); });
    Print_Swift controlo;
    auto *documento = qobject_cast<PrintDocTestDocumento *>(controlo.Doc());
    ASSERT_TRUE(documento);
    controlo.setCaption(QStringLiteral("Mapa de quantidades"));
    EXPECT_EQ(controlo.Label1->text(), QStringLiteral("Mapa de quantidades"));
    controlo.Command1->click();
    EXPECT_EQ(documento->previsoes, 1);

    Print_Swift::setFabricaDocumento({});
    Print_Swift semDocumento;
    EXPECT_EQ(semDocumento.Doc(), nullptr);
    semDocumento.Command1->click(); // nothing to show, nothing happens
    // Later tests get the program's own factory back in place of the empty one.
    Print_Swift::setFabricaDocumento(Print_Swift::fabricaPrevisao());
}

TEST(PrintDoc, TheProgramsDocumentIsThePreviewInTheUsersLanguage)
{
    Linguagens2::CarregaTextos();
    const float idioma = IdiomaActual;
    IdiomaActual = 1;
    Print_Swift::setFabricaDocumento(Print_Swift::fabricaPrevisao());
    Print_Swift controlo;
    auto *documento = qobject_cast<print::PreviewSurface *>(controlo.Doc());
    ASSERT_TRUE(documento);
    documento->DocBegin();
    documento->Page(1);
    documento->TextOut(1000, 1000, QStringLiteral("Mapa"));
    controlo.Command1->click();
    // Must hold before front() is called below, since an empty list has no first preview.
    ASSERT_EQ(scriptedHost().previews().size(), 1);

    print::PreviewWindow janela(scriptedHost().previews().front());
    EXPECT_EQ(janela.zoomInButton->text(), QStringLiteral("Ampliar"));
    EXPECT_EQ(janela.printButton->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Pré-visualização"));
    IdiomaActual = idioma;
}

TEST(PrintDoc, ArialNarrowIsMeasuredNarrowerThanArial)
{
    Print_Swift::setFabricaDocumento(Print_Swift::fabricaPrevisao());
    Print_Swift controlo;
    auto *documento = qobject_cast<print::PreviewSurface *>(controlo.Doc());
    ASSERT_TRUE(documento);
    // Both faces are measured with the same text and size, so the ratio depends on the face alone.
    // With Arial at 1000, the narrow width may lie between 800 and 840.
    long arial = 0, estreita = 0, altura = 0;
    documento->SetFont(QStringLiteral("Arial"), 100, 0);
    documento->GetTextExtent(QStringLiteral("Betão armado C25/30 em pilares"), arial, altura);
    documento->SetFont(QStringLiteral("Arial Narrow"), 100, 0);
    documento->GetTextExtent(QStringLiteral("Betão armado C25/30 em pilares"), estreita, altura);
    // The narrow face is 82 % of the regular one.
    EXPECT_NEAR(double(estreita) / double(arial), 0.82, 0.02);
}

#include "PrintDocTest.moc"
