/*
 * Runs the shared two-window tests against two tender editors, the tender's own form and the form
 * naming its responsible people. Each editor is described by functions that store a tender, open a
 * window on it, type into one of two fields and save, then read back what the register or the
 * window holds. The functions capture nothing: the fixture passed to them carries the tender's id
 * from the storing step to the opening and reading ones, so a tender must be stored first.
 */
#include "support/Fixture.h"
#include "tenders/FixtureOrcamentos.h"

#include "costcontrol/data/BaseControlo.h"
#include "support/DuasJanelas.h"
#include "tenders/register/frmControleOrcam2.h"
#include "tenders/register/frmControleOrcamResp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {

class DuasJanelasPropostas;
using EditorPropostas = EditorDuasJanelas<DuasJanelasPropostas>;

// The tender editors with two windows on one tender of the register, its people in the control file.
class DuasJanelasPropostas : public FixtureOrcamentos,
                             public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        FixtureOrcamentos::SetUp();
        // A skip in the base set-up returns only from that function, so without this check the
        // control file would be made for a test that is not going to run.
        if (IsSkipped())
            return;
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
        db::Database base = BaseControlo::Abre(pasta);
        for (const char *n : {"Ana Silva", "Rui Costa", "Eva Lopes"})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome) VALUES (?)"), {QString::fromLatin1(n)});
    }

public:
    using FixtureOrcamentos::campo;
    using FixtureOrcamentos::orcamento;
    qint64 id = 0;

    int tenders()
    {
        // Opened anew at each call, so the count is what the file holds and not what a window has
        // in memory.
        return int(db::Database::open(caminhoOrcam(), db::Database::Mode::ReadOnly).scalar(QStringLiteral("SELECT COUNT(*) FROM orcam")).toLong());
    }
    void eliminaTender() { db::Database::open(caminhoOrcam()).execute(fixtureDoor(), QStringLiteral("DELETE FROM orcam")); }
};

// A window the registry made, opened on the tender; closing it deletes it, so it is held weakly.
template <class J>
std::shared_ptr<QObject> propostasAbre(DuasJanelasPropostas &f, const QString &forma)
{
    auto *j = qobject_cast<J *>(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    j->setProperty("CODIGOOBRA", f.id);
    j->setProperty("NomeObra", QStringLiteral("26001-Escola"));
    j->show();
    // The deleter goes by the weak pointer and ignores the raw one it is handed: if the window is
    // already gone, p is null and the delete does nothing.
    return std::shared_ptr<QObject>(j, [p = QPointer<QObject>(j)](QObject *) { delete p.data(); });
}

std::vector<EditorPropostas> editoresPropostas()
{
    using F = DuasJanelasPropostas;
    std::vector<EditorPropostas> editores;

    EditorPropostas ficha;
    ficha.forma = QStringLiteral("frmControleOrcam2");
    ficha.guarda = [](F &f) { f.id = f.orcamento({{"ref", QStringLiteral("26001")}, {"obra", "Escola"}, {"donoobra", "Câmara"}}); };
    ficha.abre = [](F &f) { return propostasAbre<frmControleOrcam2>(f, QStringLiteral("frmControleOrcam2")); };
    ficha.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &o = static_cast<frmControleOrcam2 &>(j);
        // Field 0 is Text1[2], stored as obra, and field 1 is Text1[3], stored as donoobra;
        // guardado and mostrado have to keep the same pairing.
        o.Text1[campo ? 3 : 2]->setText(texto);
        o.Ok_Click();
    };
    ficha.guardado = [](F &f, int campo) { return f.campo(f.id, campo ? "donoobra" : "obra"); };
    ficha.mostrado = [](F &, QObject &j, int campo) { return static_cast<frmControleOrcam2 &>(j).Text1[campo ? 3 : 2]->text(); };
    ficha.elimina = [](F &f) { f.eliminaTender(); };
    ficha.registos = [](F &f) { return f.tenders(); };
    ficha.textos(Linguagens2::Traduz(7228).remove(QLatin1Char(':')).trimmed(), QStringLiteral("Escola de A"), QStringLiteral("Escola de B"), QStringLiteral("Câmara de B"));
    editores.push_back(ficha);

    EditorPropostas resp;
    resp.forma = QStringLiteral("frmControleOrcamResp");
    resp.guarda = [](F &f) {
        f.id = f.orcamento({{"ref", QStringLiteral("26002")}, {"respconsultas", "Ana Silva"}, {"respmedicoes", "Ana Silva"}});
    };
    resp.abre = [](F &f) { return propostasAbre<frmControleOrcamResp>(f, QStringLiteral("frmControleOrcamResp")); };
    // Field 0 is Combo1 with respconsultas and field 1 is Combo2 with respmedicoes. The texts
    // given are names put in responsaveis by SetUp, since a combo that cannot be edited takes only
    // a text in its list.
    resp.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &o = static_cast<frmControleOrcamResp &>(j);
        (campo ? o.Combo2 : o.Combo1)->setCurrentText(texto);
        o.Ok_Click();
    };
    resp.guardado = [](F &f, int campo) { return f.campo(f.id, campo ? "respmedicoes" : "respconsultas"); };
    resp.mostrado = [](F &, QObject &j, int campo) {
        auto &o = static_cast<frmControleOrcamResp &>(j);
        return (campo ? o.Combo2 : o.Combo1)->currentText();
    };
    resp.elimina = [](F &f) { f.eliminaTender(); };
    resp.registos = [](F &f) { return f.tenders(); };
    resp.textos(Linguagens2::Traduz(8584).remove(QLatin1Char(':')).trimmed(), QStringLiteral("Rui Costa"), QStringLiteral("Eva Lopes"), QStringLiteral("Eva Lopes"));
    editores.push_back(resp);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasPropostas, editoresPropostas);

} // namespace
