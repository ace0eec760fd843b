/*
 * Runs the spelling check of a proposal's list from start to finish against scripted dialogs. A
 * checker opened with the same language and personal dictionary first predicts which words will be
 * questioned, and one answer is scripted for each. The window then runs its own check, and the
 * database is read back to see where the correction landed. The personal dictionary is a separate
 * file, so it is deleted before and after the test.
 */
#include "extraworks/FixtureListaTM.h"

#include "common/Linguagens2.h"
#include "common/VerificacaoOrtografica.h"
#include "platform/spell/SpellChecker.h"
#include "platform/ui/FlexGrid.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

using ui::MsgAnswer;
using ui::SpellAction;

class frmArtigosTMOrtografiaTest : public FixtureListaTM
{
protected:
    // A skip leaves out the test body, but googletest still runs TearDown. QFile::remove just
    // returns false there when no dictionary file exists.
    void SetUp() override
    {
        FixtureListaTM::SetUp();
        IdiomaActual = 1;
        if (!spell::SpellChecker::hasDictionary(VerificacaoOrtografica::LinguaActual()))
            GTEST_SKIP() << "no Portuguese spelling dictionary on this machine";
        QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
    }
    void TearDown() override
    {
        QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
        FixtureListaTM::TearDown();
    }
};

// The proposal's list checks its own descriptions and stores a correction in the proposal's
// line, leaving the budget's article of the same number alone.
TEST_F(frmArtigosTMOrtografiaTest, ACorrectionGoesToTheProposalsLine)
{
    const qint64 id = linha(p7, 1, {{"Art", QStringLiteral("1.1")}, {"Descricao", QStringLiteral("Parede de alvenarria")},
                                    {"Unidade", QStringLiteral("m2")}, {"Quantidade", 2.0}, {"Margem", 1.0},
                                    {"Capitulo", 0}, {"Bold", false}});
    // Read before the check so that the last expectation compares the budget's text with itself,
    // whatever the fixture put there.
    const QString orcamento = DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM Artigos WHERE ID = ?"), {f.art1}).toText();
    auto w = abre(p7);
    ASSERT_TRUE(w->OperacaoOferecida("VerificacaoOrtografica"));
    spell::SpellChecker s(VerificacaoOrtografica::LinguaActual(), VerificacaoOrtografica::DicionarioPessoal());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    // Holds the words already scripted. A word found in two rows gets one answer, because
    // IgnoreAll settles it for the rest of the run. Which words besides "alvenarria" are rejected
    // depends on the machine's dictionary, so the script is computed here.
    std::set<QString> vistas;
    for (int r = 1; r < w->MSFG->Rows(); ++r)
        for (const spell::Word &p : spell::wordsToCheck(w->MSFG->TextMatrix(r, frmArtigos::ColDescricao)))
            if (!s.check(p.text) && vistas.insert(p.text).second)
                scriptedHost().expectSpelling(p.text == QLatin1String("alvenarria")
                                                  ? ui::SpellAnswer{SpellAction::Change, QStringLiteral("alvenaria")}
                                                  : ui::SpellAnswer{SpellAction::IgnoreAll, {}},
                                              p.text);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w->VerificacaoOrtografica();
    // An answer left over would mean that a predicted word was never asked about; the pending
    // entries are printed to show which.
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM TMArtigos WHERE ID = ?"), {id}).toText(),
              QStringLiteral("Parede de alvenaria"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM Artigos WHERE ID = ?"), {f.art1}).toText(), orcamento);
}

} // namespace
