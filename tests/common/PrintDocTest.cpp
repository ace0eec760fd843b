#include "common/Print_Swift.h"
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
}

#include "PrintDocTest.moc"
