/*
 * Describes the two guarantee editors, the guarantee's and the entity's, to the shared two-window
 * tests, which play each situation on each editor. An editor is a record of callbacks: one stores
 * the starting row, others open a window on it, type and save, read back what is stored or shown,
 * delete the row and count the rows. The callbacks share nothing but the fixture they are handed,
 * whose id is set when the row is stored and read by the rest. The fixture fixes the date, the
 * regional settings and the right, so the texts compared do not depend on the machine.
 */
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/FixtureControlo.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "guarantees/windows/frmGarantiasEntidades.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Declared ahead so that the alias can name the fixture, which the callbacks then take by
// reference.
class DuasJanelasGarantias;
using EditorGarantias = EditorDuasJanelas<DuasJanelasGarantias>;

// The guarantee editors with two windows on one record of the firm's cost-control file; the
// complaints right granted, today 10/05/2024, pt_PT.
class DuasJanelasGarantias : public FixtureControlo,
                             public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // Kept before the base's SetUp because TearDown runs for a skipped test too; kept after
        // the early return, an empty folder would be put back.
        antes = PastaControlo;
        FixtureControlo::SetUp();
        // A skip in the base returns only from the base's own SetUp, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        PastaControlo = pasta;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        {
            // The block closes this handle on the settings file before the program's own is
            // closed, and the right is then read from the file as written.
            db::Database c = db::Database::open(configuracao());
            FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Reclamacoes"), QStringLiteral("1"));
        }
        FuncoesPublicas::FechaConfiguracao();
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = antes;
        FixtureControlo::TearDown();
    }

public:
    // Public, as executa and insere are, because the callbacks are free lambdas and not members.
    // Each call opens the database anew and so reads what has been committed, not what a window
    // holds.
    db::Value le(const QString &sql, const db::Params &p = {})
    {
        return db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql, p);
    }
    void executa(const QString &sql, const db::Params &p = {}) { db::Database::open(caminho()).execute(fixtureDoor(), sql, p); }
    using FixtureControlo::insere;

    QString antes;
    // The row under test: guarda sets it, and the callbacks that open, read or delete use it.
    qint64 id = 0;
};

// A caption as a refusal names it: the label's text without its colon.
QString garantiasRotulo(int texto)
{
    // Trimmed on both sides of the colon's removal, so "Valor atual :" gives "Valor atual" with no
    // blank left at its end.
    QString r = Linguagens2::Traduz(texto).trimmed();
    if (r.endsWith(QLatin1Char(':')))
        r.chop(1);
    return r.trimmed();
}

std::vector<EditorGarantias> editoresGarantias()
{
    using F = DuasJanelasGarantias;
    std::vector<EditorGarantias> editores;
    // Formats typed and stored amounts alike, so they can be compared as text. The callback below
    // captures it by copy because it outlives this function.
    const auto valor = [](double v) { return FuncoesPublicas::FormataNumero(v, 2); };

    // One guarantee: its current value and its number.
    EditorGarantias garantia;
    garantia.forma = QStringLiteral("frmGarantiasEditar");
    garantia.guarda = [](F &f) {
        // The entity goes in first, since the guarantee refers to it by name.
        f.insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
        f.id = f.insere(QStringLiteral("garantias"), {{"numero", QStringLiteral("G-1")},
                                                      {"entidade", QStringLiteral("Banco")},
                                                      {"data", QDateTime(QDate(2023, 3, 1), QTime(0, 0))},
                                                      {"obra", QStringLiteral("OB1")},
                                                      {"valorinicial", 2500.0},
                                                      {"valoratual", 2500.0},
                                                      {"ativa", true}});
    };
    // Id must be set before Form_Load, which loads the record it names.
    garantia.abre = [](F &f) {
        auto j = std::make_shared<frmGarantiasEditar>();
        j->Id = f.id;
        EXPECT_TRUE(j->Form_Load());
        return j;
    };
    // Field 0 is the current value in Text6 and any other is the number in Text1; guardado follows
    // the same numbering, and the two must change together.
    garantia.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmGarantiasEditar &>(o);
        (campo ? j.Text1 : j.Text6)->setText(t);
        j.Ok_Click();
    };
    garantia.guardado = [valor](F &f, int campo) {
        if (campo)
            return f.le(QStringLiteral("SELECT numero FROM garantias WHERE ID = ?"), {f.id}).toText();
        return valor(f.le(QStringLiteral("SELECT valoratual FROM garantias WHERE ID = ?"), {f.id}).toDouble());
    };
    garantia.mostrado = [](F &, QObject &o, int) { return static_cast<frmGarantiasEditar &>(o).Text6->text(); };
    garantia.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM garantias WHERE ID = ?"), {f.id}); };
    garantia.registos = [](F &f) { return int(f.le(QStringLiteral("SELECT COUNT(*) FROM garantias")).toLong()); };
    // The texts differ from the stored 2,500.00 and G-1, so whichever window's save went through
    // can be told from what guardado reads.
    garantia.textos(garantiasRotulo(7230), valor(2000), valor(1500), QStringLiteral("G-2"));
    editores.push_back(garantia);

    // The entities' list edits an entity in its editor: the name and the notes.
    EditorGarantias entidade;
    entidade.forma = QStringLiteral("frmGarantiasEntidades");
    entidade.guarda = [](F &f) {
        f.id = f.insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
    };
    entidade.abre = [](F &f) {
        auto j = std::make_shared<frmGarantiasEntidadesEditar>();
        j->Id = f.id;
        EXPECT_TRUE(j->Form_Load());
        return j;
    };
    entidade.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmGarantiasEntidadesEditar &>(o);
        (campo ? j.Text2 : j.Text1)->setText(t);
        j.Ok_Click();
    };
    // Field 0 reads the name and any other the notes, matching the boxes escreve fills.
    entidade.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT obs FROM garantiasentidades WHERE ID = ?")
                          : QStringLiteral("SELECT entidade FROM garantiasentidades WHERE ID = ?"),
                    {f.id})
            .toText();
    };
    entidade.mostrado = [](F &, QObject &o, int) { return static_cast<frmGarantiasEntidadesEditar &>(o).Text1->text(); };
    entidade.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM garantiasentidades WHERE ID = ?"), {f.id}); };
    entidade.registos = [](F &f) { return int(f.le(QStringLiteral("SELECT COUNT(*) FROM garantiasentidades")).toLong()); };
    // The notes start empty and the name starts as Banco, so each of these texts is a real change.
    entidade.textos(garantiasRotulo(7226), QStringLiteral("Banco Novo"), QStringLiteral("Caixa"), QStringLiteral("ver contrato"));
    editores.push_back(entidade);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasGarantias, editoresGarantias);

} // namespace
