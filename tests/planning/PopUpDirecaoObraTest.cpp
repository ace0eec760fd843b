#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "common/grid/PopUp.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/ObrasDirector.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/weeklyplan/windows/PopUpDirecaoObra.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The works register of four planned sites of two directors, one not planned, one inactive, and
// the rows the menu must leave out; the user directs "A1" and "D'Ouro".
class PopUpDirecaoObraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The menu's first item is the text table's.
        Linguagens2::CarregaTextos();
        // Kept before the lines below replace them, so that TearDown can give later tests in the
        // same process the values they had.
        antesControlo = PastaControlo;
        antesObras = PastaObras;
        antesLista = ListaObrasDirector;
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        PastaObras = pasta.path(QStringLiteral("obras")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // The columns are site, director, estado, controleplaneamento and plan link. C3 drops
            // out on controleplaneamento and E5 on estado; "Obra" and the blank code pass both
            // flags and drop out by their code alone. F6 stays, without a director.
            const char *const obras[][5] = {{"B2", "Eng. Sousa", "1", "1", "B2\\plano.xml"}, {"A1", "Eng. Alves", "1", "1", ""},
                                            {"D'Ouro", "Eng. Alves", "1", "1", ""},           {"C3", "Eng. Sousa", "1", "0", ""},
                                            {"E5", "Eng. Alves", "0", "1", ""},               {"Obra", "Eng. Alves", "1", "1", ""},
                                            {" ", "Eng. Alves", "1", "1", ""},                {"F6", "", "1", "1", ""}};
            for (const auto &o : obras)
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, donoobra, estado, controleplaneamento, linkproject) VALUES (?, ?, ?, ?, ?)"),
                             {QString::fromUtf8(o[0]), o[1][0] ? db::Value(QString::fromUtf8(o[1])) : db::Value(), o[2][0] == '1',
                              o[3][0] == '1', o[4][0] ? db::Value(QString::fromUtf8(o[4])) : db::Value()});
        });
        // E5 is in the list although its estado is 0, so a site has to pass the flags as well as
        // the list. The apostrophe in "D'Ouro" would end an SQL text literal early if it were
        // pasted in as it stands.
        ListaObrasDirector = QStringList{QStringLiteral("A1"), QStringLiteral("D'Ouro"), QStringLiteral("E5")};
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-VerTodasAsObras"));
        direito(false);
        registerPlanningWindows();
    }
    void TearDown() override
    {
        // The executor refers to a list local to mostra(), which no longer exists here, so it is
        // replaced before anything else can show a menu.
        PopUp::DefineExecutorMenu({});
        // Called while the folder of the rights file still exists; the TempDir member goes only
        // after TearDown.
        FuncoesPublicas::FechaConfiguracao();
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"));
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-VerTodasAsObras"));
        PastaControlo = antesControlo;
        PastaObras = antesObras;
        ListaObrasDirector = antesLista;
    }

    // The right to edit the works, from the firm's rights store.
    void direito(bool concedido)
    {
        FuncoesPublicas::FechaConfiguracao();
        const QString pastaDireitos = pasta.path(QStringLiteral("direitos"));
        QDir().mkpath(pastaDireitos);
        const QString ficheiro = pastaDireitos + QStringLiteral("/carvelo.configur");
        // SetUp's call creates the file; a later call in the same test opens it again and
        // overwrites the value.
        db::Database c = QFile::exists(ficheiro) ? db::Database::open(ficheiro) : db::Database::create(ficheiro);
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        FuncoesPublicas::CriaAutorizacoesUtilizador(c, FuncoesPublicas::UtilizadorActual());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Obras-editardados"),
                                              concedido ? QStringLiteral("1") : QStringLiteral("0"));
        c.close();
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                              pastaDireitos);
    }

    // Shows the menu: the items as "text" ("-" a separator, "[x]" a checked item) and the choice
    // of the item of that text (none dismisses it).
    QStringList mostra(const QString &escolha = {})
    {
        // Filled while MostraPoPupDirecaoObra() runs below, so it is complete when returned.
        QStringList itens;
        PopUp::DefineExecutorMenu([&itens, escolha](QMenu &menu) -> QAction * {
            QAction *escolhida = nullptr;
            for (QAction *a : menu.actions()) {
                itens << (a->isSeparator() ? QStringLiteral("-") : (a->isChecked() ? QStringLiteral("[x]") : QString()) + a->text());
                // The choice is compared with the bare text. "[x]" exists only in the recorded
                // list, so asking for "[x]Todas as Obras" finds no item and dismisses the menu.
                if (!a->isSeparator() && a->text() == escolha)
                    escolhida = a;
            }
            return escolhida;
        });
        PopUpDirecaoObra popup;
        // Emptied for each showing, so that an empty list afterwards means that no signal came.
        escolhidas_.clear();
        QObject::connect(&popup, &PopUpDirecaoObra::ObraEscolhida, &popup,
                         [this](const QString &obra, const QString &link, const QString &director) { escolhidas_ = {obra, link, director}; });
        popup.MostraPoPupDirecaoObra();
        return itens;
    }
    static QString vista()
    {
        // The default "?" tells a setting that was not written from a stored "0".
        return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-VerTodasAsObras"),
                                    QStringLiteral("?"));
    }

    TempDir pasta;
    // Site, plan link and director of the last choice, in that order.
    QVariantList escolhidas_;
    QString antesControlo, antesObras;
    QStringList antesLista;
};

TEST_F(PopUpDirecaoObraTest, WithoutTheRightTheDirectorSeesOnlyTheirOwnPlannedSites)
{
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("PopUpDirecaoObra")));
    // The view setting counts for nothing without the right.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-VerTodasAsObras"), QStringLiteral("1"));
    EXPECT_EQ(mostra(QStringLiteral("D'Ouro")), (QStringList{"-", "A1", "D'Ouro"}));
    ASSERT_EQ(escolhidas_.size(), 3);
    EXPECT_EQ(escolhidas_[0].toString(), QStringLiteral("D'Ouro"));
    EXPECT_EQ(escolhidas_[1].toString(), QString()) << "a site without a plan file passes no link";
    EXPECT_EQ(escolhidas_[2].toString(), QStringLiteral("Eng. Alves"));
    // Dismissed, nothing is chosen.
    mostra();
    EXPECT_TRUE(escolhidas_.isEmpty());
}

TEST_F(PopUpDirecaoObraTest, WithTheRightAllSitesStandGroupedByDirectorAndTheChoiceIsStored)
{
    direito(true);
    EXPECT_EQ(mostra(), (QStringList{"Todas as Obras", "-", "A1", "D'Ouro"}));
    // The list is recorded before the choice acts, so the item still shows unchecked here; the
    // next showing has it checked.
    EXPECT_EQ(mostra(QStringLiteral("Todas as Obras")), (QStringList{"Todas as Obras", "-", "A1", "D'Ouro"}));
    EXPECT_EQ(vista(), QStringLiteral("1"));
    EXPECT_TRUE(escolhidas_.isEmpty());
    // The site without a director groups first, as a director with an empty name.
    EXPECT_EQ(mostra(QStringLiteral("B2")), (QStringList{"[x]Todas as Obras", "-", "F6", "-", "A1", "D'Ouro", "-", "B2"}));
    ASSERT_EQ(escolhidas_.size(), 3);
    // The stored link is "B2\plano.xml", relative and with a backslash; the signal carries it
    // joined to the works folder, with forward slashes.
    EXPECT_TRUE(escolhidas_[1].toString().endsWith(QStringLiteral("obras/B2/plano.xml"))) << escolhidas_[1].toString().toStdString();
    EXPECT_EQ(escolhidas_[2].toString(), QStringLiteral("Eng. Sousa"));
    // Matches no item, so the view stays "1"; the call after it does match and turns it to "0".
    mostra(QStringLiteral("[x]Todas as Obras"));
    mostra(QStringLiteral("Todas as Obras"));
    EXPECT_EQ(vista(), QStringLiteral("0"));
}

TEST_F(PopUpDirecaoObraTest, LeftOutCodesTakeNoNumberAndAnEmptyListMatchesNoSite)
{
    db::Database base = BaseControlo::Abre(PastaControlo);
    std::vector<PopUpDirecaoObra::ItemObra> itens = PopUpDirecaoObra::ObrasDoMenu(base, true, {});
    QStringList obras;
    QList<int> comandos;
    for (const auto &i : itens) {
        obras << i.obra;
        comandos << i.comando;
    }
    EXPECT_EQ(obras, (QStringList{"F6", "A1", "D'Ouro", "B2"}));
    EXPECT_EQ(comandos, (QList<int>{10, 20, 30, 40}));
    // An empty list without the right gives no rows; it does not switch the filter off.
    EXPECT_TRUE(PopUpDirecaoObra::ObrasDoMenu(base, false, {}).empty());
    // "Obra" is in the list but left out, so B2 gets 10 and not 20.
    EXPECT_EQ(PopUpDirecaoObra::ObrasDoMenu(base, false, {QStringLiteral("Obra"), QStringLiteral("B2")}).front().comando, 10);
}

} // namespace
