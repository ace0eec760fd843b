/*
 * Runs the report editor's spelling check end to end, with a scripted host in place of the user. A
 * first opening makes the table, a misspelt word is put in behind the editor, and a second opening
 * checks it. The test passes when the questions come in the scripted order and the corrected text
 * reaches the database.
 */
#include "reports/FixtureAutos.h"

#include "common/Linguagens2.h"
#include "common/VerificacaoOrtografica.h"
#include "platform/spell/SpellChecker.h"
#include "support/Fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

using ui::MsgAnswer;
using ui::SpellAction;

// The report editor checks its stored descriptions and stores a correction through its commit.
TEST(frmAutos2OrtografiaTest, ACorrectedDescriptionIsStoredInTheReportTable)
{
    FixtureAutos a;
    IdiomaActual = 1;
    if (!spell::SpellChecker::hasDictionary(VerificacaoOrtografica::LinguaActual()))
        GTEST_SKIP() << "no Portuguese spelling dictionary on this machine";
    // Words kept in the personal dictionary by an earlier run would be accepted, and the questions
    // expected for them never asked.
    QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
    auto w0 = a.abre();
    const qint64 id = a.linhaAuto(2);
    // The first window only makes Autos0; it is closed before the row is altered so that the
    // second one loads the new text.
    w0.reset();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Descricao = 'Parede de alvenarria' WHERE ID = ?"), {id});
    auto w = a.abre();

    spell::SpellChecker s(VerificacaoOrtografica::LinguaActual(), VerificacaoOrtografica::DicionarioPessoal());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    // Each distinct unknown word is expected once, in row order, as IgnoreAll silences its
    // repeats.
    std::set<QString> vistas;
    for (int r = w->MSFG->FixedRows(); r < w->MSFG->Rows(); ++r) {
        const LinhaAuto *l = w->linha(r);
        if (!l)
            continue;
        for (const spell::Word &p : spell::wordsToCheck(l->descricao))
            if (!s.check(p.text) && vistas.insert(p.text).second)
                scriptedHost().expectSpelling(p.text == QLatin1String("alvenarria")
                                                  ? ui::SpellAnswer{SpellAction::Change, QStringLiteral("alvenaria")}
                                                  : ui::SpellAnswer{SpellAction::IgnoreAll, {}},
                                              p.text);
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w->VerificacaoOrtografica();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    EXPECT_EQ(a.campo(id, QStringLiteral("Descricao")).toText(), QStringLiteral("Parede de alvenaria"));
    QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
}

} // namespace
