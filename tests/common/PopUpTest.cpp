#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The menu as the user sees it: one line per shown item, "-" for a separator, else
// "caption=keyword".
QStringList popUpVisto(const QMenu &menu)
{
    QStringList linhas;
    for (const QAction *accao : menu.actions()) {
        // Hidden items stay among the menu's actions, so they have to be left out by hand.
        // Separators are not merged: two in a row, as in "Grupos", give two "-" lines.
        if (!accao->isVisible())
            continue;
        linhas << (accao->isSeparator() ? QStringLiteral("-") : accao->text() + "=" + accao->data().toString());
    }
    return linhas;
}

class PopUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        // Kept before a test changes it, so that TearDown can give later tests the language they
        // had.
        idioma = IdiomaActual;
    }
    void TearDown() override
    {
        IdiomaActual = idioma;
        // The executor may hold references to a test's local variables, which no longer exist
        // here.
        PopUp::DefineExecutorMenu({});
    }
    float idioma = 1;
};

TEST_F(PopUpTest, EachContextShowsItsItemsWithTheirKeywordsInTheLanguageInForce)
{
    struct Caso
    {
        const char *contexto;
        float idioma;
        QStringList linhas;
    };
    // The language changes captions and leaves keywords alone: "Artigos_Autos_N" is listed in
    // both, and "Nunirtexto" stays the same under "Unir texto dos Artigos" and "Merge Articles
    // text". Code that acts on a choice can therefore compare keywords whatever the language.
    const Caso casos[] = {
        {"Artigos_Autos_N", 1,
         {"Múltiplos Artigos - Ver Recursos=Nverrecursos", "Eliminar Artigos Selecionados=Neliminar",
          "Unir texto dos Artigos=Nunirtexto"}},
        {"Artigos_Autos_N", 2,
         {"Multiple items - View Resources=Nverrecursos", "Delete Selected Items=Neliminar",
          "Merge Articles text=Nunirtexto"}},
        {"TXT", 2, {"Copy=copiar", "Paste=colar", "-", "Search in Google=procurarnogoogle"}},
        {"CurvaABC", 1, {"Editar texto (F2)=editar", "-", "Ver utilização do recurso=utilizacao"}},
        {"Grupos", 2, {"Edit text (F2)=editar", "-", "-", "Insert=inserir", "Delete=eliminar", "-", "Copy=copiar", "Paste=colar"}},
        {"Recursos-Inserir", 1,
         {"Editar texto (F2)=editar", "-", "Ver utilização do recurso=utilizacao", "-", "Inserir=inserir",
          "Eliminar=eliminar", "-"}},
        {"Recursos-BD", 2,
         {"Edit text (F2)=editar", "-", "List resource usage=utilizacao", "-", "Insert=inserir", "Delete=eliminar",
          "-", "Copy=copiar", "Paste=colar"}},
        {"ActvRec_Rec", 1,
         {"Editar texto (F2)=editartexto", "-", "Inserir atividades (Ctrl+Q/W)=inseriratividade",
          "Inserir recursos (Ctrl+A/S)=inserirrecurso", "Inserir Mat+M.O. (Ctrl+E)=inserirmatmo",
          "Inserir Sub (Ctrl+D)=inserirsub", "-", "Ver utilização do recurso=utilizacaorecurso",
          "Copiar/Atualizar para a Base de Dados=copiarparabasededados", "-", "Eliminar=eliminar", "-",
          "transformar em atividade=transformarematividade", "-", "Duplicar recurso=duplicarrecurso"}},
        {"MapaComparativo", 2,
         {"New additional line=novaLA", "-", "Insert additional row=inserirLA", "Delete Additional Row=eliminarLA", "-",
          "Copy=copiar", "Paste=colar"}},
        {"Resumo", 1, {"Ir para artigo=irparaartigo"}},
        {"RepoePasta", 2, {"Reset Folder=repoepasta"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.contexto) + (caso.idioma == 1 ? " PT" : " EN"));
        IdiomaActual = caso.idioma;
        QMenu menu;
        // True says the context is known; the contents are compared only then.
        ASSERT_TRUE(PopUp::ConstroiMenu(QString::fromLatin1(caso.contexto), menu));
        EXPECT_EQ(popUpVisto(menu), caso.linhas);
    }
}

TEST_F(PopUpTest, TheFullContextsKeepTheirOrderAndHiddenItemsKeepTheirNumbers)
{
    IdiomaActual = 1;
    QMenu artigos;
    PopUp::ConstroiMenu(QStringLiteral("Artigos_Autos"), artigos);
    const QStringList vistos = popUpVisto(artigos);
    // Separators count among the 18 lines. The assertion stops the test before positions 7 and 16
    // are read from a shorter list.
    ASSERT_EQ(vistos.size(), 18);
    EXPECT_EQ(vistos.first(), "Editar preço composto (duplo click)=editar");
    EXPECT_EQ(vistos[7], "Inserir atividades (Ctrl+Q/W)=mnuia");
    EXPECT_EQ(vistos[16], "Colar=colar");
    // The plan task editor, which the list hides outside its planning view.
    EXPECT_EQ(vistos.last(), "Editar Atividade do Project=EditarActvProject");

    QMenu actividade;
    PopUp::ConstroiMenu(QStringLiteral("ActvRec_Ac"), actividade);
    QStringList escondidos;
    // Hidden items are found by object name, which carries their number. They must remain in the
    // menu: dropping smenu11 instead of hiding it would fail here.
    for (const QAction *accao : actividade.actions()) {
        if (!accao->isVisible())
            escondidos << accao->objectName();
    }
    EXPECT_EQ(escondidos, QStringList({"smenu11", "smenu19"}));
}

TEST_F(PopUpTest, TheChosenItemGivesItsKeywordAndDismissingGivesNothing)
{
    IdiomaActual = 2;
    QStringList mostrados;
    // Takes the place of the menu on screen: it is given the built menu and returns the chosen
    // action, or null for a menu dismissed without a choice. It looks for the English caption,
    // hence language 2 above.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        mostrados << popUpVisto(menu).join("|");
        for (QAction *accao : menu.actions()) {
            if (accao->text() == "Paste")
                return accao;
        }
        return nullptr;
    });
    // The result is the keyword stored in the action, not its caption: choosing "Paste" gives
    // "colar".
    EXPECT_EQ(PopUp::MostraPoPup(QStringLiteral("PDiretos")), "colar");
    EXPECT_EQ(PopUp::MostraPoPup(QStringLiteral("Resumo")), ""); // dismissed: no Paste there
    EXPECT_EQ(PopUp::MostraPoPup(QStringLiteral("Desconhecido")), "");
    ASSERT_EQ(mostrados.size(), 2); // an unknown context shows no menu
    EXPECT_EQ(mostrados[1], "Goto item=irparaartigo"); // each call shows only its own items
}

} // namespace
