/*
 * Runs the list's spelling check on article descriptions with scripted answers and checks what is
 * stored, undone or refused. Before each run a test queues the messages and word questions in the
 * order the check will raise them, then makes sure none is left over. The expected questions are
 * worked out with the real dictionary, so they follow whatever dictionary the machine has. The
 * personal dictionary is a file shared between runs and is removed around each test.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"

#include "common/gravacao/FalhaEscrita.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Linguagens2.h"
#include "common/VerificacaoOrtografica.h"
#include "platform/fs/WholeFile.h"
#include "platform/spell/SpellChecker.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

namespace {

using ui::MsgAnswer;
using ui::SpellAction;

class frmArtigosOrtografiaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set first, because the dictionary looked up next is that of the current language. A
        // machine without it skips the tests instead of failing them.
        IdiomaActual = 1;
        if (!spell::SpellChecker::hasDictionary(VerificacaoOrtografica::LinguaActual()))
            GTEST_SKIP() << "no Portuguese spelling dictionary on this machine";
        // Words added by an earlier run would no longer be asked about, and the queued questions
        // wouldn't match.
        QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = 'Parede de alvenarria' WHERE ID = ?"), {s.f.art1});
    }
    void TearDown() override { QFile::remove(VerificacaoOrtografica::DicionarioPessoal()); }

    // Every word the dictionary does not know in the list's descriptions is ignored for the rest
    // of the check, but the one given, which gets the answer given (and then the message
    // depois, when given).
    void esperaPerguntas(frmArtigos &w, const QString &palavra, const ui::SpellAnswer &resposta, const QString &depois = {})
    {
        // Uses the same language and personal dictionary as the check, so words added earlier
        // count as known. Within this method s is the checker and hides the fixture's s.
        spell::SpellChecker s(VerificacaoOrtografica::LinguaActual(), VerificacaoOrtografica::DicionarioPessoal());
        // A word is expected once however often it occurs: insert reports true only the first
        // time, so one found in rows 2 and 5 is queued at row 2.
        std::set<QString> vistas;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            for (const spell::Word &p : spell::wordsToCheck(w.MSFG->TextMatrix(r, frmArtigos::ColDescricao)))
                if (!s.check(p.text) && vistas.insert(p.text).second) {
                    // Questions are queued by row and then by word, the order in which the check
                    // meets them.
                    scriptedHost().expectSpelling(p.text == palavra ? resposta : ui::SpellAnswer{SpellAction::IgnoreAll, {}},
                                                  p.text);
                    if (p.text == palavra && !depois.isEmpty())
                        scriptedHost().expectMessage(MsgAnswer::Ok, depois);
                }
    }
    QString descricao(qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM Artigos WHERE ID = ?"), {id}).toText();
    }

    FixtureSeisArtigos s;
};

TEST_F(frmArtigosOrtografiaTest, ChangeStoresOnlyTheChangedRowAsOneUndoStep)
{
    frmArtigos w;
    // The descriptions of every article but art1, read from the database, to show later that the
    // change reached no other row.
    const QStringList antes = [&] {
        QStringList v;
        for (qint64 id : {s.f.capitulo, s.f.art2, s.f.art3, s.art4, s.art5})
            v << descricao(id);
        return v;
    }();
    const std::size_t passos = FuncoesPublicas::MarcaPilhas().passosAnular;
    // The queue follows the course of the check: this message opens it, the word questions come
    // next and message 1018 closes it.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    esperaPerguntas(w, QStringLiteral("alvenarria"), {SpellAction::Change, QStringLiteral("alvenaria")});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w.VerificacaoOrtografica();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();

    EXPECT_EQ(descricao(s.f.art1), QStringLiteral("Parede de alvenaria"));
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColDescricao), QStringLiteral("Parede de alvenaria"));
    // One step exactly: writing the unchanged rows as well, or one step per word, would raise the
    // count further.
    EXPECT_EQ(FuncoesPublicas::MarcaPilhas().passosAnular, passos + 1);
    QStringList depois;
    for (qint64 id : {s.f.capitulo, s.f.art2, s.f.art3, s.art4, s.art5})
        depois << descricao(id);
    EXPECT_EQ(depois, antes);
}

TEST_F(frmArtigosOrtografiaTest, AddedWordIsKeptAndNotAskedAgain)
{
    frmArtigos w;
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    esperaPerguntas(w, QStringLiteral("alvenarria"), {SpellAction::Add, {}});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w.VerificacaoOrtografica();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    EXPECT_EQ(descricao(s.f.art1), QStringLiteral("Parede de alvenarria"));

    // The next check knows the word: only the others are asked about.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    // The checker made inside reads the personal dictionary again, so the added word is left out
    // only if it was really saved. The Cancel answer is then never queued, which the loop below
    // confirms.
    esperaPerguntas(w, QStringLiteral("alvenarria"), {SpellAction::Cancel, {}});
    for (const auto &q : scriptedHost().pending())
        EXPECT_FALSE(q.contains(QStringLiteral("alvenarria"))) << q.toStdString();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w.VerificacaoOrtografica();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
}

TEST_F(frmArtigosOrtografiaTest, AWordThatCannotBeSavedSaysTheListAndWhy)
{
    frmArtigos w;
    // Only the flush step fails, with a full disk; the default value lets the other steps through.
    fs::setWriteFaultHookForTests([](fs::WriteStep p, const QString &) {
        return p == fs::WriteStep::Flush ? fs::WriteFault{ENOSPC} : fs::WriteFault{};
    });
    // The result such a failure should produce. The expected message is built from it, so the text
    // has to name this file and this cause.
    fs::WriteResult cheio;
    cheio.reason = fs::WriteReason::NoRoom;
    cheio.error = ENOSPC;
    cheio.path = VerificacaoOrtografica::DicionarioPessoal();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    // The failure message is queued straight after the question on the word. The remaining words
    // and the closing message still follow, as a failed save doesn't end the check.
    esperaPerguntas(w, QStringLiteral("alvenarria"), {SpellAction::Add, {}}, FalhaEscrita::Texto(cheio));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w.VerificacaoOrtografica();
    // The hook is global, so it is removed before the expectations and can't hit writes in later
    // tests.
    fs::setWriteFaultHookForTests({});
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    // SetUp removed the file, so its absence shows that the failed save left no partial one
    // behind.
    EXPECT_FALSE(QFile::exists(VerificacaoOrtografica::DicionarioPessoal()));
}

TEST_F(frmArtigosOrtografiaTest, LockedBudgetIsRefusedOnceBeforeStarting)
{
    frmArtigos w;
    // Locked after the list has loaded, so the refusal has to come from the state at the moment of
    // the command.
    s.f.reabre(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w.VerificacaoOrtografica();
    EXPECT_TRUE(scriptedHost().drained());
    // A single message: neither the opening one nor any word question was shown.
    EXPECT_EQ(scriptedHost().asked().size(), 1);
}

} // namespace
