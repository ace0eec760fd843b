/*
 * Describes three HR forms (the employee record, the allowance list and the labour register) so
 * that the shared two-window tests can drive them all in the same way. Each description is an
 * EditorRH: its lambdas seed the personnel database, open a window, type into field 0 or 1, and
 * read the value back from the database or the screen. editoresRH builds the descriptions and the
 * closing macro hands them to those tests. The lambdas share state through the fixture: guarda
 * stores the employee ids that the others look rows up by, so it has to run before them.
 */
#include "hr/FixtureRH.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "hr/employees/frmAC.h"
#include "hr/employees/frmACEditar.h"
#include "hr/register/frmACRegistos.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

class DuasJanelasRH;
using EditorRH = EditorDuasJanelas<DuasJanelasRH>;

// Both the seeded days and the register's day column are worked out from this date, so they move
// together if it changes.
const QDate kRHSegunda(2024, 5, 6);

// The HR editors with two windows on one employee: Ana and Bento, each with two days on a site
// that takes allowances (so a value of up to two days fits their register); today 10/05/2024.
class DuasJanelasRH : public FixtureRH, public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // The base goes first: pasta is read below, and a test it skips must leave the global
        // settings alone.
        FixtureRH::SetUp();
        if (IsSkipped())
            return;
        PastaControlo = pasta;
        // The texts typed below have a decimal comma, such as "39,83", and the expected values go
        // through the same formatting functions.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too, so this also runs when no locale
        // was set. The setting is global and would otherwise reach the next test.
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureRH::TearDown();
    }

public:
    // Public, like the using lines further down, because the lambdas of editoresRH are not members
    // of the class.
    void empregados()
    {
        obra(QStringLiteral("Obra A"), true);
        ana = empregado({});
        Empregado b;
        b.nome = QStringLiteral("Bento");
        bento = empregado(b);
        for (qint64 id : {ana, bento})
            for (const QDate &d : {kRHSegunda, kRHSegunda.addDays(1)})
                registo(id, d, QStringLiteral("8"), QStringLiteral("OBA-Obra A"));
    }
    db::Value le(const QString &sql, const db::Params &p = {})
    {
        // A new connection for each read, so the answer comes from the database and not from
        // anything a window holds.
        return db::Database::open(rh(), db::Database::Mode::ReadOnly).scalar(sql, p);
    }
    void executa(const QString &sql, const db::Params &p = {}) { db::Database::open(rh()).execute(fixtureDoor(), sql, p); }
    // The rows' one field, joined by commas, as either engine stores it.
    QString juntos(const QString &sql, const db::Params &p)
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        db::RowReader r(base, sql, p);
        QStringList valores;
        while (r.next())
            valores << r.toText(0);
        return valores.join(QLatin1Char(','));
    }
    // SQL takes no parameter for a table name, so it is joined to the text; the callers pass
    // literals.
    int conta(const QString &tabela) { return int(le(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLong()); }
    using FixtureRH::Empregado;
    using FixtureRH::direito;
    using FixtureRH::empregado;

    // Zero until guarda runs. The employee record's guarda sets only ana, so bento stays 0 there.
    qint64 ana = 0, bento = 0;
};

std::shared_ptr<QObject> rhAbrePorNome(const QString &forma)
{
    ChildWindow *j = WindowRegistry::create(forma);
    // The shared_ptr returned below owns the window; if closing also deleted it, it would be
    // destroyed twice.
    if (j)
        j->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::shared_ptr<QObject>(j);
}

// Looks the employee up by id and gives -1 when no row has it. Row 0 is passed over. Text that is
// no number reads as 0, so id must not be 0.
int rhLinha(const ui::FlexGrid &g, int colunaId, qint64 id)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, colunaId).toLongLong() == id)
            return r;
    return -1;
}

// In each description texto holds two values for field 0 and textoOutro one for field 1.
// guardadoPrimeiro and mostradoPrimeiro are what texto[0] becomes in the database and on screen.
std::vector<EditorRH> editoresRH()
{
    using F = DuasJanelasRH;
    std::vector<EditorRH> editores;
    const auto quantia = [](double v) { return FuncoesPublicas::FormataNumero(v, 2); };

    // The employee's record: the net pay and the hourly value.
    EditorRH ficha;
    ficha.forma = QStringLiteral("frmACEditar");
    // The starting 1000 and 8 differ from every value typed later, so a save that wrote nothing
    // cannot pass for a good one.
    ficha.guarda = [](F &f) {
        F::Empregado e;
        e.vliquido = 1000.0;
        e.vhora = 8.0;
        f.ana = f.empregado(e);
    };
    ficha.abre = [](F &f) {
        // Made directly instead of by name, because the window needs the employee's id before it
        // is used.
        auto j = std::make_shared<frmACEditar>();
        j->setFuncionarioID(f.ana);
        return j;
    };
    ficha.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &e = static_cast<frmACEditar &>(j);
        (campo ? e.Text5 : e.Text4)->setText(texto);
        // Typing and saving are one step here: the handler is called as if OK had been pressed.
        e.Ok_Click();
    };
    ficha.guardado = [](F &f, int campo) {
        return FuncoesPublicas::FormataQuantidade(
            f.le(campo ? QStringLiteral("SELECT vhora FROM funcionarios WHERE id = ?") : QStringLiteral("SELECT vliquido FROM funcionarios WHERE id = ?"), {f.ana})
                .toDouble(),
            6);
    };
    ficha.mostrado = [](F &, QObject &j, int campo) {
        auto &e = static_cast<frmACEditar &>(j);
        return (campo ? e.Text5 : e.Text4)->text();
    };
    ficha.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM funcionarios WHERE id = ?"), {f.ana}); };
    ficha.registos = [](F &f) { return f.conta(QStringLiteral("funcionarios")); };
    ficha.rotulo = Linguagens2::Traduz(9176);
    ficha.texto[0] = QStringLiteral("1200");
    ficha.texto[1] = QStringLiteral("1300");
    ficha.textoOutro = QStringLiteral("9,5");
    ficha.guardadoPrimeiro = ficha.mostradoPrimeiro = FuncoesPublicas::FormataQuantidade(1200, 6);
    ficha.guardadoOutro = FuncoesPublicas::FormataQuantidade(9.5, 6);
    editores.push_back(ficha);

    // The allowance list: one value a row, so the other field is Bento's value of the month.
    EditorRH ajudas;
    ajudas.forma = QStringLiteral("frmAC");
    ajudas.guarda = [](F &f) {
        f.empregados();
        // The column nome holds the employee's id, so empregados has to come first. Only Ana is
        // given a row; Bento starts without one.
        f.executa(QStringLiteral("INSERT INTO ajudas (nome, dataajuda, valorajuda) VALUES (?, ?, 0)"), {f.ana, db::Value(QDate(2024, 5, 1))});
    };
    ajudas.abre = [](F &) { return rhAbrePorNome(QStringLiteral("frmAC")); };
    ajudas.escreve = [](F &f, QObject &j, int campo, const QString &texto) {
        auto &a = static_cast<frmAC &>(j);
        EscreveCelulaRH(a, rhLinha(*a.MSFG, frmAC::ColId, campo ? f.bento : f.ana), frmAC::ColValor, texto);
    };
    ajudas.guardado = [quantia](F &f, int campo) {
        return quantia(f.le(QStringLiteral("SELECT valorajuda FROM ajudas WHERE nome = ?"), {campo ? f.bento : f.ana}).toDouble());
    };
    ajudas.mostrado = [](F &f, QObject &j, int campo) {
        auto &a = static_cast<frmAC &>(j);
        return a.MSFG->TextMatrix(rhLinha(*a.MSFG, frmAC::ColId, campo ? f.bento : f.ana), frmAC::ColValor);
    };
    ajudas.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM ajudas")); };
    ajudas.registos = [](F &f) { return f.conta(QStringLiteral("ajudas")); };
    ajudas.rotulo = QStringLiteral("Ana Silva");
    ajudas.texto[0] = QStringLiteral("39,83");
    // 79,66 is 2 x 39,83, in step with the two days each employee has on the site.
    ajudas.texto[1] = QStringLiteral("79,66");
    ajudas.textoOutro = QStringLiteral("79,66");
    ajudas.guardadoPrimeiro = ajudas.mostradoPrimeiro = quantia(39.83);
    ajudas.guardadoOutro = quantia(79.66);
    editores.push_back(ajudas);

    // The labour register: Ana's vacation right of the year, and her Monday of the same row.
    EditorRH registo;
    registo.forma = QStringLiteral("frmACRegistos");
    registo.guarda = [](F &f) {
        f.empregados();
        // Starts at 20 days, apart from the 22 and 25 typed later.
        f.direito(f.ana, 2024, 20);
    };
    registo.abre = [](F &) { return rhAbrePorNome(QStringLiteral("frmACRegistos")); };
    registo.escreve = [](F &f, QObject &j, int campo, const QString &texto) {
        auto &r = static_cast<frmACRegistos &>(j);
        const int linha = rhLinha(*r.MSFG, 0, f.ana);
        if (campo == 0) {
            EscreveCelulaRH(r, linha, 15, texto);
            return;
        }
        r.MSFG->setRow(linha);
        // The signal below carries no cell, so the current row and column must be set before it.
        // The column counts days from the period's start: were that 26 April, 6 May would be 10
        // columns after the first day.
        r.MSFG->setCol(RegistoMes::PrimeiraColunaDia + int(r.mes().periodo.primeiroDia.daysTo(kRHSegunda)));
        Q_EMIT r.MSFG->DblClick();
        const int i = r.Combo2->findText(texto);
        // findText gives -1 for a text not in the list; the assertion leaves the lambda before
        // that index is used.
        ASSERT_GE(i, 0) << texto.toStdString();
        r.Combo2->setCurrentIndex(i);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand.
        Q_EMIT r.Combo2->activated(i);
    };
    registo.guardado = [](F &f, int campo) {
        // The range runs up to, but not including, the next day, so a time stored with the date
        // does not matter. All rows are joined, so a day saved twice would read "Fjs,Fjs" and
        // fail.
        if (campo)
            return f.juntos(QStringLiteral("SELECT horas FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ? ORDER BY ID"),
                            {f.ana, db::Value(kRHSegunda), db::Value(kRHSegunda.addDays(1))});
        return f.juntos(QStringLiteral("SELECT diasdeferias FROM direitoaferias WHERE reffuncionario = ? ORDER BY ID"), {f.ana});
    };
    // Shows the vacation right whichever field is asked for; the day's cell is checked only in the
    // database.
    registo.mostrado = [](F &f, QObject &j, int) {
        auto &r = static_cast<frmACRegistos &>(j);
        return r.MSFG->TextMatrix(rhLinha(*r.MSFG, 0, f.ana), 15);
    };
    registo.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM direitoaferias")); };
    registo.registos = [](F &f) { return f.conta(QStringLiteral("direitoaferias")); };
    registo.rotulo = QStringLiteral("Ana Silva, ") + Linguagens2::Traduz(9218);
    registo.texto[0] = QStringLiteral("22");
    registo.texto[1] = QStringLiteral("25");
    registo.textoOutro = QStringLiteral("Fjs-Falta Justificada");
    registo.guardadoPrimeiro = registo.mostradoPrimeiro = QStringLiteral("22");
    // The list entry is code and description; only the code before the hyphen is stored.
    registo.guardadoOutro = QStringLiteral("Fjs");
    editores.push_back(registo);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasRH, editoresRH);

} // namespace
