/*
 * Checks what happens when two users change the same record, each from a copy read before the
 * other saved. The tender editors are driven through a table of functions, so one test body serves
 * both windows, while the backlog is tested on its data class over two connections. In each case
 * both sides read first, A saves, then B saves from its older copy. Changes to different fields
 * must both survive; a second change to the same field must be refused and leave A's value stored.
 */
#include "support/Fixture.h"
#include "tenders/FixtureOrcamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/BaseControlo.h"
#include "tenders/register/frmControleOrcam2.h"
#include "tenders/register/frmControleOrcamResp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <map>

namespace {

// One editor of a tender as the sweep drives it: opened on a record, a field typed as its user
// would, then Ok.
struct EditorOrcamento
{
    std::function<QWidget *(qint64 id)> abre;
    std::function<void(QWidget *, const QString &campo, const QString &texto)> escreve;
    std::function<void(QWidget *)> ok;
};

} // namespace

class DoisEditoresOrcamentoTest : public FixtureOrcamentos
{
protected:
    void SetUp() override
    {
        FixtureOrcamentos::SetUp();
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
        db::Database base = BaseControlo::Abre(pasta);
        // Two names are needed so that A and B can choose different people for the same field.
        for (const char *n : {"Ana Silva", "Rui Costa"})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome) VALUES (?)"), {QString::fromLatin1(n)});
    }

    static std::map<std::string, EditorOrcamento> editores()
    {
        std::map<std::string, EditorOrcamento> e;
        // Each entry's functions belong together: escreve and ok cast without a check, so they may
        // only be given a window opened by the abre of the same entry.
        e["frmControleOrcam2"] = {
            [](qint64 id) -> QWidget * {
                auto *j = qobject_cast<frmControleOrcam2 *>(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
                j->setProperty("CODIGOOBRA", id);
                j->setProperty("NomeObra", QStringLiteral("26001-Escola"));
                j->show();
                return j;
            },
            [](QWidget *w, const QString &campo, const QString &texto) {
                // A name other than "obra" and "precobase" falls to Text1[3], which the cases use
                // for "donoobra"; a new field needs its own branch, or its text lands there.
                auto *j = static_cast<frmControleOrcam2 *>(w);
                (campo == QLatin1String("obra") ? j->Text1[2] : campo == QLatin1String("precobase") ? j->Text1[5] : j->Text1[3])
                    ->setText(texto);
            },
            [](QWidget *w) { static_cast<frmControleOrcam2 *>(w)->Ok_Click(); }};
        e["frmControleOrcamResp"] = {
            [](qint64 id) -> QWidget * {
                auto *j = qobject_cast<frmControleOrcamResp *>(WindowRegistry::create(QStringLiteral("frmControleOrcamResp")));
                j->setProperty("CODIGOOBRA", id);
                j->show();
                return j;
            },
            [](QWidget *w, const QString &campo, const QString &texto) {
                // On a combo box that is not editable, setCurrentText changes nothing unless the
                // list holds that text.
                auto *j = static_cast<frmControleOrcamResp *>(w);
                (campo == QLatin1String("respconsultas") ? j->Combo1 : j->Combo2)->setCurrentText(texto);
            },
            [](QWidget *w) { static_cast<frmControleOrcamResp *>(w)->Ok_Click(); }};
        return e;
    }
};

// Two users open one tender, A stores a change, then B, opened before, stores its own.
TEST_F(DoisEditoresOrcamentoTest, TheSecondSaveKeepsTheFirstOrIsRefusedNamingTheField)
{
    struct Caso
    {
        const char *editor;
        const char *campoA, *valorA;
        const char *campoB, *valorB;
        const char *recusa; // the caption B's refusal names; null when B's save goes through
    };
    // For each editor, one case with different fields, where both changes must be stored, and one
    // with the same field twice, where B is refused. In the second, A stores "Escola de A", B's
    // "Escola de B" is turned down, and "Escola de A" remains.
    const Caso casos[] = {
        {"frmControleOrcam2", "obra", "Escola de A", "donoobra", "Câmara de B", nullptr},
        {"frmControleOrcam2", "obra", "Escola de A", "obra", "Escola de B", "\"Obra\""},
        {"frmControleOrcamResp", "respconsultas", "Rui Costa", "respmedicoes", "Ana Silva", nullptr},
        {"frmControleOrcamResp", "respconsultas", "Rui Costa", "respconsultas", "Ana Silva", "\"Resp. Consultas\""},
    };
    const std::map<std::string, EditorOrcamento> e = editores();
    int ref = 26001;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campoA + " / " + c.campoB);
        const qint64 id = orcamento({{"ref", QString::number(ref++)}, {"obra", "Escola"}, {"donoobra", "Câmara"}});
        const EditorOrcamento &editor = e.at(c.editor);
        // Both windows open before either writes; opened after A's save, B would start from the
        // new value and there would be no conflict. QPointer turns null if a window is destroyed
        // on closing, so the later checks and deletes hold either way.
        QPointer<QWidget> a = editor.abre(id);
        QPointer<QWidget> b = editor.abre(id);
        editor.escreve(a, QString::fromLatin1(c.campoA), QString::fromUtf8(c.valorA));
        editor.ok(a);
        editor.escreve(b, QString::fromLatin1(c.campoB), QString::fromUtf8(c.valorB));
        // Queued before Ok, since the dialog is answered while ok runs. A case without a refusal
        // queues nothing.
        if (c.recusa)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.recusa));
        editor.ok(b);
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
        // Checked in both kinds of case: B's window still held the old "Escola", and saving it
        // must not bring that back over A's change.
        EXPECT_EQ(campo(id, c.campoA), QString::fromUtf8(c.valorA));
        if (!c.recusa) {
            EXPECT_EQ(campo(id, c.campoB), QString::fromUtf8(c.valorB));
        }
        // Refused, B stays open on the stored record.
        EXPECT_EQ(bool(b && b->isVisible()), c.recusa != nullptr);
        delete a.data();
        delete b.data();
    }
}

// Two workstations on one month of the awarded-works backlog: A stores a field of a row, then B,
// which read the month before, stores its own.
TEST_F(DoisEditoresOrcamentoTest, ARefusalShowsTheStoredAmountAsItsBoxShowsIt)
{
    const qint64 id = orcamento({{"ref", QStringLiteral("26101")}, {"obra", "Escola"}});
    const EditorOrcamento editor = editores().at("frmControleOrcam2");
    QPointer<QWidget> a = editor.abre(id);
    QPointer<QWidget> b = editor.abre(id);
    editor.escreve(a, QStringLiteral("precobase"), QStringLiteral("160000"));
    editor.ok(a);
    editor.escreve(b, QStringLiteral("precobase"), QStringLiteral("150000"));
    // The refusal has to quote A's 160000, the amount now stored, formatted with two decimals, and
    // not B's 150000 or the bare number.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"%1\"").arg(FuncoesPublicas::FormataNumero(160000, 2)));
    editor.ok(b);
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    delete a.data();
    delete b.data();
}

TEST_F(DoisEditoresOrcamentoTest, TheBacklogKeepsTheFirstChangeOrRefusesTheSecondNamingTheField)
{
    using C = ObrasAdjudicadas::Campo;
    using O = db::SaveResult::Outcome;
    struct Caso
    {
        C campoA;
        db::Value valorA;
        C campoB;
        db::Value valorB;
        O esperado;
    };
    // In the second case the row starts at 100, A stores 110, and B, still holding 100, asks for
    // 120: the answer is Conflict, with 110 as the stored value. The first case touches two fields
    // and ends with both changes in the row.
    const Caso casos[] = {
        {C::obraadj, QStringLiteral("26001 - Escola nova"), C::valoradj, 120.0, O::Saved},
        {C::valoradj, 110.0, C::valoradj, 120.0, O::Conflict},
        {C::obraadj, QStringLiteral("26001 - Escola nova"), C::obraadj, QStringLiteral("26001 - Escola velha"), O::Conflict},
    };
    const QDate mes(2026, 3, 1);
    const auto campo = [](C c) { return QString::fromLatin1(c == C::obraadj ? "obraadj" : "valoradj"); };
    for (const Caso &c : casos) {
        SCOPED_TRACE(campo(c.campoA).toStdString() + " / " + campo(c.campoB).toStdString());
        db::Database a = ObrasAdjudicadas::Abre(pasta);
        db::Database b = ObrasAdjudicadas::Abre(pasta);
        // Clears the row of the case before, so that front() and the unfiltered SELECT in guardado
        // can only meet this case's row.
        a.execute(fixtureDoor(), QStringLiteral("DELETE FROM obrasadj"));
        linhaAdj(mes, QStringLiteral("26001 - Escola"), 100);
        ObrasAdjudicadas deA(a), deB(b);
        // Both lines are read before A's update, which makes lidaB the outdated copy that B saves
        // from.
        const ObrasAdjudicadas::Linha lidaA = deA.LinhasMes(mes).front();
        const ObrasAdjudicadas::Linha lidaB = deB.LinhasMes(mes).front();
        ASSERT_TRUE(deA.ActualizaCampo(lidaA, c.campoA, c.valorA).saved());
        const db::SaveResult r = deB.ActualizaCampo(lidaB, c.campoB, c.valorB);
        EXPECT_EQ(r.outcome, c.esperado);
        const auto guardado = [&](C f) { return a.scalar(QStringLiteral("SELECT %1 FROM obrasadj").arg(campo(f))); };
        EXPECT_TRUE(db::sameStoredValue(guardado(c.campoA), c.valorA));
        if (c.esperado == O::Saved)
            EXPECT_TRUE(db::sameStoredValue(guardado(c.campoB), c.valorB));
        else
            EXPECT_TRUE(db::sameStoredValue(r.stored, c.valorA));
    }
    // A row deleted meanwhile is said to be gone and not made again.
    db::Database a = ObrasAdjudicadas::Abre(pasta);
    // Uses the row left by the last case. Once it is deleted, the save from the line already read
    // must answer Gone, and the count of 0 shows that no row was inserted in its place.
    const ObrasAdjudicadas::Linha lida = ObrasAdjudicadas(a).LinhasMes(mes).front();
    a.execute(fixtureDoor(), QStringLiteral("DELETE FROM obrasadj"));
    EXPECT_EQ(ObrasAdjudicadas(a).ActualizaCampo(lida, C::valoradj, 90.0).outcome, O::Gone);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM obrasadj")).toLong(), 0);
}
