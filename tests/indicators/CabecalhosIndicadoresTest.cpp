#include "indicators/FixtureObrasMensais.h"

#include "common/Globais.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/settings/Settings.h"
#include "support/CabecalhosCortados.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

namespace {

// The firm's indicator windows over empty files and the own cost-control tables; what they say
// of the files and folders they lack is not what these tests look at.
class CabecalhosIndicadores : public FixtureObrasMensais
{
protected:
    void SetUp() override
    {
        FixtureObrasMensais::SetUp();
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), pasta);
        scriptedHost().setFailureHandler([](const QString &) {});
    }

    void TearDown() override
    {
        reportDialogFailuresToTest();
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        IdiomaActual = 1;
        FixtureObrasMensais::TearDown();
    }
};

TEST_F(CabecalhosIndicadores, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    for (const int idioma : {1, 2, 3, 4}) {
        IdiomaActual = float(idioma);
        for (const char *forma : {"frmControleMensalGlobal", "frmControleOutros", "frmControleMarketing", "frmControleRH",
                                  "frmControlePagMensal", "frmControleEmpresa"}) {
            SCOPED_TRACE(testing::Message() << forma << ", language " << idioma);
            ChildWindow *w = WindowRegistry::create(QString::fromLatin1(forma), WindowRegistry::Policy::New);
            ASSERT_TRUE(w);
            w->show();
            // The window's size on a 1024 x 768 screen.
            w->resize(820, 560);
            QApplication::processEvents();
            EXPECT_EQ(CabecalhosCortados(*static_cast<JanelaGrelha *>(w)->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
            const QPointer<ChildWindow> aberta = w;
            w->close();
            delete aberta.data();
        }
    }
}

} // namespace
