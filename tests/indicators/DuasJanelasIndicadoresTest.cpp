/*
 * Describes each indicator window as an EditorIndicadores, a bundle of closures and expected
 * texts, and hands the list to the shared tests for two windows open on one record. Each
 * description seeds a record (guarda), opens a window on it (abre), types into a cell (escreve),
 * and reads the result both from the grid (mostrado) and from the database file (guardado). The
 * closures run against the live fixture, so the files and PastaControlo they use exist only once
 * SetUp has run. Field numbers 0 and 1 link everything: the same index picks the grid column, the
 * SQL column and the format.
 */
#include "EscreveIndicadores.h"
#include "FixtureObrasMensais.h"

#include "common/FuncoesPublicasNumeros.h"
#include "firm/Metas.h"
#include "indicators/data/IndicadoresFirma.h"
#include "indicators/monthly/frmControleObrasAdj.h"
#include "indicators/monthly/frmControleObrasAutos.h"
#include "indicators/quality/JanelaMesesFirma.h"
#include "indicators/quality/frmControleEQlista.h"
#include "indicators/quality/frmControleMetas.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <gtest/gtest.h>

namespace {

// The alias names the class as a template argument, so the name must be declared before the class
// is defined.
class DuasJanelasIndicadores;
using EditorIndicadores = EditorDuasJanelas<DuasJanelasIndicadores>;

// The indicator editors with two windows on one record; today 10/02/2025, pt_PT.
class DuasJanelasIndicadores : public FixtureObrasMensais,
                               public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
public:
    // These helpers, and the inherited ones named below, are public because the closures call them
    // from outside the class.
    db::Value le(Base b, const QString &sql)
    {
        // A new connection for each read gives what is in the file, not what a window still holds
        // in its own state.
        return db::Database::open(ficheiro(b), db::Database::Mode::ReadOnly).scalar(sql);
    }
    void executa(Base b, const QString &sql)
    {
        db::Database::open(ficheiro(b)).execute(fixtureDoor(), sql);
    }
    using FixtureIndicadores::linha;
    using FixtureIndicadores::meta;
    using FixtureControlo::caminho;
    using FixtureControlo::insere;
    // Reads the cost-control database itself, while le reads one of the firm's separate files
    // chosen by Base.
    db::Value leControlo(const QString &sql) { return db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql); }
};

// A grid editor of the area: field 0 and field 1 are cells of one row.
EditorIndicadores duasJanelasGrelha(std::function<JanelaIndicadores *(DuasJanelasIndicadores &)> faz, int linha,
              const int (&colunas)[2])
{
    // Fills in the three closures that grid windows have in common; the caller adds the seeding,
    // the database reads and the texts.
    EditorIndicadores e;
    // The closures outlive this call, so faz is captured by value. The shared_ptr takes ownership
    // of the new window and deletes it through JanelaIndicadores.
    e.abre = [faz](DuasJanelasIndicadores &f) { return std::shared_ptr<QObject>(faz(f)); };
    // colunas refers to the caller's braced list, which is gone after the call. Capturing it by
    // value copies both numbers, where a reference would dangle.
    e.escreve = [linha, colunas](DuasJanelasIndicadores &, QObject &j, int campo, const QString &texto) {
        escreve(static_cast<JanelaIndicadores &>(j), linha, linha, colunas[campo], texto);
    };
    // Reads the cell back as text, so mostradoPrimeiro has to be written in the grid's own format.
    e.mostrado = [linha, colunas](DuasJanelasIndicadores &, QObject &j, int campo) {
        return static_cast<JanelaIndicadores &>(j).MSFG->TextMatrix(linha, colunas[campo]);
    };
    return e;
}

std::vector<EditorIndicadores> editoresIndicadores()
{
    using F = DuasJanelasIndicadores;
    using Base = EsquemaControloCustos::Base;
    std::vector<EditorIndicadores> editores;

    // Row 1 holds the single goal that guarda inserts, and its two cells are the goal and its
    // minimum.
    EditorIndicadores metas = duasJanelasGrelha([](F &) {
        auto *j = new frmControleMetas;
        j->load();
        return j;
    }, 1, {frmControleMetas::ColMeta, frmControleMetas::ColMinimo});
    metas.forma = QStringLiteral("frmControleMetas");
    // Two decimals are stored with the goal, which is why the expected texts below are also
    // formatted with two.
    metas.guarda = [](F &f) { f.meta(QStringLiteral("rh"), 0, 2025, 95.0, 60.0, 2, QStringLiteral("Média")); };
    // The number is formatted before it is compared: a typed 99 is expected back as
    // FormataNumero(99, 2), not as the bare text.
    metas.guardado = [](F &f, int campo) {
        return FuncoesPublicas::FormataNumero(f.le(Base::Metas, campo ? QStringLiteral("SELECT Minimo FROM metas") : QStringLiteral("SELECT meta FROM metas")).toDouble(), 2);
    };
    metas.elimina = [](F &f) { f.executa(Base::Metas, QStringLiteral("DELETE FROM metas")); };
    metas.registos = [](F &f) { return int(f.le(Base::Metas, QStringLiteral("SELECT COUNT(*) FROM metas")).toLong()); };
    metas.rotulo = Linguagens2::Traduz(8208);
    metas.texto[0] = QStringLiteral("99");
    metas.texto[1] = QStringLiteral("80");
    metas.textoOutro = QStringLiteral("50");
    metas.guardadoPrimeiro = metas.mostradoPrimeiro = FuncoesPublicas::FormataNumero(99, 2);
    metas.guardadoOutro = FuncoesPublicas::FormataNumero(50, 2);
    editores.push_back(metas);

    // The seed has one month only, January 2025, so it stands in the first month row under the
    // goals.
    EditorIndicadores rh = duasJanelasGrelha([](F &) {
        auto *j = new frmControleRH;
        j->load();
        return j;
    }, Metas::PrimeiraLinhaMes, {2, 6});
    rh.forma = QStringLiteral("frmControleRH");
    // The worker count is seeded as an integer and the training hours as text; guardado turns both
    // into text, so they compare with what was typed.
    rh.guarda = [](F &f) {
        f.linha(Base::Outros, QStringLiteral("outros"),
                {{"data", db::Value(QDate(2025, 1, 1))}, {"ntrabalhadores", qint64(10)}, {"formacaoSEGURANCA", QStringLiteral("20")}});
    };
    rh.guardado = [](F &f, int campo) {
        return f.le(Base::Outros, campo ? QStringLiteral("SELECT formacaoSEGURANCA FROM outros") : QStringLiteral("SELECT ntrabalhadores FROM outros")).toText();
    };
    rh.elimina = [](F &f) { f.executa(Base::Outros, QStringLiteral("DELETE FROM outros")); };
    rh.registos = [](F &f) { return int(f.le(Base::Outros, QStringLiteral("SELECT COUNT(*) FROM outros")).toLong()); };
    rh.textos(IndicadoresFirma::Titulos(IndicadoresFirma::Vista::RH).value(2), QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("40"));
    editores.push_back(rh);

    // The other windows of the firm's months: two fields each of one month, typed in their own columns.
    const struct
    {
        // Returns the base type, so one loop can open windows of different classes.
        std::function<JanelaMesesFirma *()> faz;
        QString forma;
        IndicadoresFirma::Vista vista;
        // colunas and campos are read with the same field index, so their order must agree:
        // colunas[0] has to be the grid column of campos[0].
        int colunas[2];
        const char *campos[2];
        const char *texto[2];
        const char *outro;
        const char *mostrado = nullptr; // field 0 from the first window as the grid shows it; an amount when none
    } meses[] = {
        {.faz = [] { return new frmControleOutros; }, .forma = QStringLiteral("frmControleOutros"), .vista = IndicadoresFirma::Vista::Outros,
         .colunas = {4, 5}, .campos = {"formacaoqualidade", "formacaoSEGURANCA"}, .texto = {"4", "6"}, .outro = "2", .mostrado = "4"},
        {.faz = [] { return new frmControleMarketing; }, .forma = QStringLiteral("frmControleMarketing"),
         .vista = IndicadoresFirma::Vista::Marketing, .colunas = {8, 4}, .campos = {"marketing", "formacaoqualidade"},
         .texto = {"120", "90"}, .outro = "7", .mostrado = "120"},
        {.faz = [] { return new frmControleCustosIndiretos; }, .forma = QStringLiteral("frmControleCustosIndiretos"),
         .vista = IndicadoresFirma::Vista::CustosIndiretos, .colunas = {9, 10}, .campos = {"CustosIndiretos", "faturacaoanual"},
         .texto = {"5000", "7000"}, .outro = "200000"},
    };
    for (const auto &m : meses) {
        // The init-capture copies the factory out of m, because meses is a local array and the
        // closures live on in the returned list.
        EditorIndicadores e = duasJanelasGrelha([faz = m.faz](F &) {
            JanelaMesesFirma *j = faz();
            j->load();
            return j;
        }, Metas::PrimeiraLinhaMes, m.colunas);
        e.forma = m.forma;
        // Only the date is seeded, so both edited fields start without a value.
        e.guarda = [](F &f) { f.linha(Base::Outros, QStringLiteral("outros"), {{"data", db::Value(QDate(2025, 1, 1))}}); };
        const QString campos[2] = {QString::fromLatin1(m.campos[0]), QString::fromLatin1(m.campos[1])};
        // The indirect cost window is the one in this table whose fields are compared as amounts;
        // the others are compared as plain text.
        const bool numeros = m.vista == IndicadoresFirma::Vista::CustosIndiretos;
        e.guardado = [campos, numeros](F &f, int campo) {
            // A null skips the number format, so a field without a value is not presented as an
            // amount.
            const db::Value v = f.le(Base::Outros, QStringLiteral("SELECT %1 FROM outros").arg(campos[campo]));
            return numeros && !v.isNull() ? FuncoesPublicas::FormataNumero(v.toDouble(), 2) : v.toText();
        };
        e.elimina = [](F &f) { f.executa(Base::Outros, QStringLiteral("DELETE FROM outros")); };
        e.registos = [](F &f) { return int(f.le(Base::Outros, QStringLiteral("SELECT COUNT(*) FROM outros")).toLong()); };
        e.rotulo = IndicadoresFirma::Titulos(m.vista).value(m.colunas[0]);
        e.texto[0] = QString::fromLatin1(m.texto[0]);
        e.texto[1] = QString::fromLatin1(m.texto[1]);
        e.textoOutro = QString::fromLatin1(m.outro);
        e.guardadoPrimeiro = e.mostradoPrimeiro =
            m.mostrado ? QString::fromLatin1(m.mostrado) : FuncoesPublicas::FormataNumero(e.texto[0].toDouble(), 2);
        e.guardadoOutro = numeros ? FuncoesPublicas::FormataNumero(QString::fromLatin1(m.outro).toDouble(), 2) : e.textoOutro;
        editores.push_back(e);
    }

    // The month is set before load, and it must be the month of the row that guarda adds.
    EditorIndicadores adj = duasJanelasGrelha([](F &) {
        auto *j = new frmControleObrasAdj;
        j->setData(QStringLiteral("jan/2025"));
        j->load();
        return j;
    }, 1, {frmControleObrasAdj::ColObra, frmControleObrasAdj::ColValor});
    adj.forma = QStringLiteral("frmControleObrasAdj");
    // The base fixtures do not create the register of awarded works, so it is made here before the
    // first row. The row's date, 6 January 2025, falls in the month the window shows.
    adj.guarda = [](F &) {
        const QString caminho = ObrasAdjudicadas::CaminhoFicheiro(PastaControlo);
        ObrasAdjudicadas::CriaFicheiro(caminho);
        db::Database base = db::Database::open(caminho);
        ObrasAdjudicadas(base).Acrescenta(QDate(2025, 1, 6), QStringLiteral("25001 - Escola"), 1000.0);
    };
    adj.guardado = [](F &, int campo) {
        db::Database base = db::Database::open(ObrasAdjudicadas::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        const db::Value v = base.scalar(campo ? QStringLiteral("SELECT valoradj FROM obrasadj") : QStringLiteral("SELECT obraadj FROM obrasadj"));
        // Field 1 is an amount shown without decimals, field 0 the name of the work.
        return campo ? FuncoesPublicas::FormataNumero(v.toDouble(), 0) : v.toText();
    };
    adj.elimina = [](F &) {
        db::Database::open(ObrasAdjudicadas::CaminhoFicheiro(PastaControlo)).execute(fixtureDoor(), QStringLiteral("DELETE FROM obrasadj"));
    };
    adj.registos = [](F &) {
        db::Database base = db::Database::open(ObrasAdjudicadas::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        return int(base.scalar(QStringLiteral("SELECT COUNT(*) FROM obrasadj")).toLong());
    };
    adj.rotulo = Linguagens2::Traduz(7237);
    // Both entries of texto are names of works, for field 0; textoOutro is an amount, for field 1.
    // The same split holds for the other editors.
    adj.texto[0] = QStringLiteral("25001 - Escola nova");
    adj.texto[1] = QStringLiteral("25001 - Escola velha");
    adj.textoOutro = QStringLiteral("2500");
    adj.guardadoPrimeiro = adj.mostradoPrimeiro = QStringLiteral("25001 - Escola nova");
    adj.guardadoOutro = FuncoesPublicas::FormataNumero(2500, 0);
    editores.push_back(adj);

    using C = frmControleObrasAutos;
    EditorIndicadores autos = duasJanelasGrelha([](F &) {
        auto *j = new C;
        j->setData(QStringLiteral("jan/2025"));
        j->load();
        return j;
    }, 1, {C::ColSeguranca, C::ColAmbiente});
    autos.forma = QStringLiteral("frmControleObrasAutos");
    // The monthly row needs its work in Obras, and its date, 20 January 2025, lies in the month
    // given to setData.
    autos.guarda = [](F &f) {
        f.insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("A1")}, {"datainicio", QDate(2024, 3, 1)}, {"Estado", true},
                                           {"prazo", 10}, {"prazoprorrogacao", 0}, {"valoradjudicacao", 5000.0}, {"valortrabalhosamais", 0.0}});
        f.insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2025, 1, 20)}, {"classseguranca", 2.0}, {"classambiente", 3.0}});
    };
    autos.guardado = [](F &f, int campo) {
        // The classes are numbers in the table, so they are formatted as quantities before they
        // are compared with the typed text.
        return FuncoesPublicas::FormataQuantidade(
            f.leControlo(campo ? QStringLiteral("SELECT classambiente FROM ObrasMensal") : QStringLiteral("SELECT classseguranca FROM ObrasMensal")).toDouble(), 10);
    };
    autos.elimina = [](F &f) { db::Database::open(f.caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM ObrasMensal")); };
    autos.registos = [](F &f) { return int(f.leControlo(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal")).toLong()); };
    // The decimal comma in "3,5" depends on the Portuguese settings made in FixtureObrasMensais.
    autos.textos(Linguagens2::Traduz(7291), QStringLiteral("3,5"), QStringLiteral("4"), QStringLiteral("5"));
    editores.push_back(autos);

    // The list keeps its month as text, so the "jan/2024" seeded below must match the one given to
    // setData letter for letter.
    EditorIndicadores lista = duasJanelasGrelha([](F &) {
        auto *j = new frmControleEQlista;
        j->setData(QStringLiteral("jan/2024"));
        j->load();
        return j;
    }, 1, {ListaEquipamentos::ColTipo, ListaEquipamentos::ColNome});
    lista.forma = QStringLiteral("frmControleEQlista");
    lista.guarda = [](F &f) {
        f.linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QStringLiteral("Grua")}, {"nome", QStringLiteral("N")}});
    };
    lista.guardado = [](F &f, int campo) {
        return f.le(Base::ListaEq, campo ? QStringLiteral("SELECT nome FROM listaeq") : QStringLiteral("SELECT Tipo FROM listaeq")).toText();
    };
    lista.elimina = [](F &f) { f.executa(Base::ListaEq, QStringLiteral("DELETE FROM listaeq")); };
    lista.registos = [](F &f) { return int(f.le(Base::ListaEq, QStringLiteral("SELECT COUNT(*) FROM listaeq")).toLong()); };
    lista.textos(Linguagens2::Traduz(433), QStringLiteral("Grua torre"), QStringLiteral("Grua móvel"), QStringLiteral("Nova"));
    editores.push_back(lista);
    return editores;
}

// The list is passed as a function, not as a finished vector, so the macro decides when the
// descriptions are built.
DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasIndicadores, editoresIndicadores);

} // namespace
