#include "common/MensagemGravacao.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class MensagemGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        idioma = IdiomaActual;
        IdiomaActual = 2;
    }
    void TearDown() override { IdiomaActual = idioma; }
    float idioma = 1;
};

db::SaveResult conflito(const QString &campo, const db::Value &guardado)
{
    db::SaveResult r;
    r.outcome = db::SaveResult::Outcome::Conflict;
    r.field = campo;
    r.stored = guardado;
    return r;
}

TEST_F(MensagemGravacaoTest, NamesTheFieldAsTheWindowShowsItAndTheValueNowStored)
{
    const std::vector<MensagemGravacao::Campo> campos = {
        {QStringLiteral("valoradjudicacao"), QStringLiteral("Valor adjudicado"), [](const db::Value &v) { return QStringLiteral("%1 €").arg(v.toDouble()); }},
        {QStringLiteral("Observacoes"), QStringLiteral("Observações"), {}}};
    struct Caso
    {
        db::SaveResult resultado;
        QString esperado;
    };
    db::SaveResult gone;
    gone.outcome = db::SaveResult::Outcome::Gone;
    db::SaveResult recusado;
    recusado.outcome = db::SaveResult::Outcome::Refused;
    recusado.reason = QStringLiteral("The invoice is already paid.");
    const Caso casos[] = {
        {conflito(QStringLiteral("VALORADJUDICACAO"), 4500.0),
         QStringLiteral("Another user changed \"Valor adjudicado\" after this window read it: it now holds \"4500 €\". Nothing was saved and the window shows the record as it is stored.")},
        {conflito(QStringLiteral("Observacoes"), db::Value()), QStringLiteral("\"Observações\"")},
        {conflito(QStringLiteral("Observacoes"), db::Value()), QStringLiteral("\"(empty)\"")},
        {conflito(QStringLiteral("terminado"), true), QStringLiteral("\"terminado\" after this window read it: it now holds \"Yes\"")},
        {gone, QStringLiteral("The record was deleted by another user after this window read it. Nothing was saved.")},
        {recusado, QStringLiteral("The invoice is already paid.")},
        {db::SaveResult(), QString()},
    };
    for (const Caso &c : casos) {
        const QString texto = MensagemGravacao::Texto(c.resultado, campos);
        if (c.esperado.isEmpty())
            EXPECT_TRUE(texto.isEmpty());
        else
            EXPECT_TRUE(texto.contains(c.esperado)) << texto.toStdString();
    }
}

TEST_F(MensagemGravacaoTest, TellsTheUserOnlyWhenTheSaveWasNotDone)
{
    EXPECT_TRUE(MensagemGravacao::Avisa(db::SaveResult()));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Notes\""));
    EXPECT_FALSE(MensagemGravacao::Avisa(conflito(QStringLiteral("Notas"), QStringLiteral("x")), {{QStringLiteral("notas"), QStringLiteral("Notes"), {}}}));
}

} // namespace
