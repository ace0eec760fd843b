/*
 * Describes each supplier and consultation window as a set of lambdas, so that one shared body of
 * two-window tests can run on all of them. A description stores a record, opens a window on it,
 * writes a field as a user would, and reads the result both from the database and from the window.
 * Field 0 is the main one and any other number means the second, a mapping that writing and
 * reading must share. The fixtures carry the state the lambdas need, such as the record's key,
 * which is set when the record is stored and used by the later steps.
 */
#include "suppliers/FixtureFornecedores.h"

#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "storage/BasesDeDados.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "suppliers/consultations/frmControleConsultas.h"
#include "suppliers/consultations/frmControleConsultasObra.h"
#include "suppliers/consultations/frmControleListaFornecEspec.h"
#include "suppliers/register/ContactosFornecedor.h"
#include "suppliers/register/frmControleListaFornecDetalhe.h"
#include "suppliers/register/frmControleListaFornecDetalhePot.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

namespace {

// Declared ahead of its definition because the editor type is named after the fixture its lambdas
// receive.
class DuasJanelasFornecedores;
using EditorFornecedores = EditorDuasJanelas<DuasJanelasFornecedores>;

// The supplier register's editors with two windows on one record of the firm's cost-control file.
class DuasJanelasFornecedores : public FixtureFornecedores,
                                public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // Kept before anything can return early: GoogleTest calls TearDown even after a skip in
        // SetUp, and TearDown puts this value back.
        antes = PastaControlo;
        FixtureFornecedores::SetUp();
        if (IsSkipped())
            return;
        // Points the global control folder at the test's own one, for the windows that are opened
        // later.
        PastaControlo = pasta;
    }

    void TearDown() override
    {
        PastaControlo = antes;
        FixtureFornecedores::TearDown();
    }

public:
    // Each call opens its own read-only connection, so it sees what is stored in the file and
    // nothing a window merely holds. It is public, like its neighbours, because the lambdas that
    // call it are not members of the class.
    db::Value le(const QString &sql, const db::Params &p = {})
    {
        return db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql, p);
    }
    void executa(const QString &sql, const db::Params &p = {}) { db::Database::open(caminho()).execute(fixtureDoor(), sql, p); }
    int conta(const QString &tabela) { return int(le(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLong()); }
    using FixtureFornecedores::campo;
    using FixtureFornecedores::especialidade;
    using FixtureFornecedores::fornecedor;
    using FixtureFornecedores::insere;

    QString antes;
    // Key of the record under test. The guarda lambdas set it, and opening, reading and deleting
    // rely on it, so the record has to be stored first.
    qint64 id = 0;
};

// A window shown as its opener shows it, kept by the test rather than deleted on closing.
template <class J>
std::shared_ptr<J> fornecedoresMostra(std::shared_ptr<J> j)
{
    // The shared pointer owns the window. With this attribute left on, Qt would delete it on
    // closing and the pointer would delete it a second time.
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->show();
    QApplication::processEvents();
    return j;
}

// Types texto into a cell of a grid window, the window active, and leaves the box for the grid.
template <class J>
void fornecedoresCelula(J &j, int linha, int coluna, const QString &texto)
{
    // In Qt, a widget given the focus in an inactive window only receives it once that window
    // becomes active, so the activation has to come first.
    QApplication::setActiveWindow(&j);
    j.MSFG->setFocus(Qt::OtherFocusReason);
    j.MSFG->select(linha, coluna, linha, coluna);
    int f2 = ui::vbKeyF2;
    // Calls the grid's key handler directly with F2 to start editing the selected cell, without
    // depending on a key event being delivered.
    j.MSFG_KeyDown(f2, 0);
    j.TXT->setText(texto);
    // Reset before the focus leaves the box, so a value left by an earlier edit does not carry
    // over into this one.
    EdicaoCancelada = false;
    j.MSFG->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // If moving the focus has not closed the box, the handler for leaving it is called by hand, so
    // the edit ends either way.
    if (j.TXT->isVisible()) {
        j.TXT->clearFocus();
        j.TXT_LostFocus();
    }
    QApplication::processEvents();
}

// Each description is filled in and then copied into the list, so whatever is set on one has to be
// set before its push_back.
std::vector<EditorFornecedores> editoresFornecedores()
{
    using F = DuasJanelasFornecedores;
    std::vector<EditorFornecedores> editores;

    // A registered supplier's detail: its telephone and notes.
    EditorFornecedores detalhe;
    detalhe.forma = QStringLiteral("frmControleListaFornecDetalhe");
    detalhe.guarda = [](F &f) {
        // This key is chosen here, as a registered supplier is inserted with its own code; the
        // other two editors take the ID that the insert returns.
        f.id = 24;
        f.fornecedor(f.id, QStringLiteral("Alfa"), {{"telefone", QStringLiteral("253")}, {"Observacoes", QStringLiteral("nota")}});
    };
    detalhe.abre = [](F &f) {
        auto j = std::make_shared<frmControleListaFornecDetalhe>();
        // The key is set before the window is shown, so that it is there when the window loads its
        // record.
        j->Fornecedor = f.id;
        return fornecedoresMostra(j);
    };
    // Field 0 goes to the telephone box and field 1 to the notes, the same choice that guardado
    // makes when reading back. The cast relies on the object being one that abre made.
    detalhe.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmControleListaFornecDetalhe &>(o);
        (campo ? j.Text10 : j.Text2)->setText(t);
        j.Ok_Click();
    };
    detalhe.guardado = [](F &f, int campo) {
        return f.campo(f.id, campo ? QStringLiteral("Observacoes") : QStringLiteral("telefone"));
    };
    // The field number is ignored: what the window shows is checked on the telephone alone.
    detalhe.mostrado = [](F &, QObject &o, int) { return static_cast<frmControleListaFornecDetalhe &>(o).Text2->text(); };
    detalhe.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Fornecedores WHERE fornecedor = ?"), {f.id}); };
    detalhe.registos = [](F &f) { return f.conta(QStringLiteral("Fornecedores")); };
    // The first two texts are for the telephone, the last one for the notes.
    detalhe.textos(RotuloCaixa(8392), QStringLiteral("220"), QStringLiteral("230"), QStringLiteral("de B"));
    editores.push_back(detalhe);

    // A referenced supplier's detail: its telephone and locality.
    EditorFornecedores potencial;
    potencial.forma = QStringLiteral("frmControleListaFornecDetalhePot");
    potencial.guarda = [](F &f) {
        // The specialty is inserted first because the supplier's list holds its ID, as text
        // followed by a space: an ID of 3 is stored as "3 ".
        const qint64 cofragem = f.especialidade(QStringLiteral("Estruturas"), QStringLiteral("Cofragem"));
        f.id = f.insere(QStringLiteral("FornecedoresPot"), {{"nomefornecedor", QStringLiteral("Vidros")},
                                                            {"especialidades", QStringLiteral("%1 ").arg(cofragem)},
                                                            {"NIF", QStringLiteral("509000000")},
                                                            {"email", QStringLiteral("geral@vidros.pt")},
                                                            {"telefone", QStringLiteral("253")}});
    };
    potencial.abre = [](F &f) {
        auto j = std::make_shared<frmControleListaFornecDetalhePot>();
        j->Fornecedor = f.id;
        return fornecedoresMostra(j);
    };
    potencial.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmControleListaFornecDetalhePot &>(o);
        (campo ? j.Text5 : j.Text2)->setText(t);
        j.Ok_Click();
    };
    // The field number picks the column and the ID stays a bound parameter, so both queries share
    // one argument list.
    potencial.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT localidade FROM FornecedoresPot WHERE ID = ?")
                          : QStringLiteral("SELECT telefone FROM FornecedoresPot WHERE ID = ?"),
                    {f.id})
            .toText();
    };
    potencial.mostrado = [](F &, QObject &o, int) { return static_cast<frmControleListaFornecDetalhePot &>(o).Text2->text(); };
    potencial.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM FornecedoresPot WHERE ID = ?"), {f.id}); };
    potencial.registos = [](F &f) { return f.conta(QStringLiteral("FornecedoresPot")); };
    potencial.textos(RotuloCaixa(8392), QStringLiteral("220"), QStringLiteral("230"), QStringLiteral("Braga"));
    editores.push_back(potencial);

    // The specialties of the supplier selector: a specialty's name and its group.
    EditorFornecedores especialidades;
    especialidades.forma = QStringLiteral("frmControleListaFornecEspec");
    especialidades.guarda = [](F &f) { f.id = f.especialidade(QStringLiteral("Estruturas"), QStringLiteral("Cofragem")); };
    // No key is handed over here, since the window lists the specialties as a whole. Writing and
    // reading the grid therefore count on the record standing in row 1.
    especialidades.abre = [](F &) { return fornecedoresMostra(std::make_shared<frmControleListaFornecEspec>()); };
    especialidades.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmControleListaFornecEspec &>(o);
        fornecedoresCelula(j, 1, campo ? frmControleListaFornecEspec::colGrupo : frmControleListaFornecEspec::colEspecialidade, t);
    };
    // Reads by ID instead of by position, so the stored value is the right record's whatever order
    // the grid shows.
    especialidades.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT Grupo FROM Especialidades WHERE ID = ?")
                          : QStringLiteral("SELECT Especialidade FROM Especialidades WHERE ID = ?"),
                    {f.id})
            .toText();
    };
    especialidades.mostrado = [](F &, QObject &o, int) {
        return static_cast<frmControleListaFornecEspec &>(o).MSFG->TextMatrix(1, frmControleListaFornecEspec::colEspecialidade);
    };
    especialidades.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Especialidades WHERE ID = ?"), {f.id}); };
    especialidades.registos = [](F &f) { return f.conta(QStringLiteral("Especialidades")); };
    especialidades.textos(Linguagens2::Traduz(590), QStringLiteral("Cofragem metálica"), QStringLiteral("Cofragem de madeira"), QStringLiteral("Estruturas e fundações"));
    editores.push_back(especialidades);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasFornecedores, editoresFornecedores);

class DuasJanelasConsultas;
using EditorConsultas = EditorDuasJanelas<DuasJanelasConsultas>;

// The registers of price consultations with two windows on one line of the open budget, made by
// its creator; today 28/12/2024.
class DuasJanelasConsultas : public ::testing::Test,
                             public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // The clock is fixed so that dates taken from it do not depend on the day the tests run.
        Relogio::DefineAgora(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
        CaminhoOrcamento = obra.path(QStringLiteral("Orcamento/Fixture.bvx"));
        // The folder has to exist before a budget file can be created at the path set above.
        QDir().mkpath(obra.path(QStringLiteral("Orcamento")));
    }

    void TearDown() override
    {
        // Lets the clock run again, so that later tests do not inherit the fixed day.
        Relogio::DefineAgora(std::nullopt);
        // Objects handed to deleteLater normally wait for an event loop to remove them. This
        // deletes them now, while the fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

public:
    // The map whose register the map window shows.
    static constexpr qint64 Mapa = 7;
    // The map's register is narrowed to map 7; the budget's own register uses the default source.
    static RegistoConsultas::Fonte fonte(bool mapa) { return mapa ? RegistoConsultas::Fonte{Mapa} : RegistoConsultas::Fonte{}; }
    // The register's first line, as stored.
    static RegistoConsultas::Linha primeira(bool mapa) { return RegistoConsultas::Carrega(DbOrcamento, fonte(mapa)).front(); }

    FixtureOrcamento f;
    TempDir obra;
};

// One of the two registers: a line's supplier and its notes.
EditorConsultas consultasRegisto(bool mapa)
{
    using F = DuasJanelasConsultas;
    namespace RC = RegistoConsultas;
    EditorConsultas e;
    // The flag is captured by value because the lambdas outlive this function. For the budget's
    // register no line is inserted here, so the tests lean on its creator leaving at least one.
    e.guarda = [mapa](F &) {
        if (!mapa) {
            BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
            return;
        }
        // Run before the insert because this is the step that sees to it that the
        // ControleConsultasObra table exists.
        ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ControleConsultasObra (especialidade, fornecedor, datapedido, datarecebido, observacoes) "
                                           "VALUES (?, 'Alfa', '', '', '')"),
                            {F::Mapa});
    };
    e.abre = [mapa](F &) -> std::shared_ptr<QObject> {
        // A pointer to the common base lets the two windows share the code that shows them, while
        // the map window gets its map number and name first.
        std::shared_ptr<JanelaConsultas> j;
        if (mapa) {
            auto m = std::make_shared<frmControleConsultasObra>();
            m->Especialidade = F::Mapa;
            m->EspecialidadeNome = QStringLiteral("Caixilharia");
            j = m;
        } else {
            j = std::make_shared<frmControleConsultas>();
        }
        return fornecedoresMostra(j);
    };
    e.escreve = [](F &, QObject &o, int campo, const QString &t) {
        // The cast goes to the common base, so the same lambda serves both registers.
        auto &j = static_cast<JanelaConsultas &>(o);
        fornecedoresCelula(j, 1, campo ? RC::colObs : RC::colFornecedor, t);
    };
    e.guardado = [mapa](F &, int campo) {
        const RC::Linha l = F::primeira(mapa);
        return campo ? l.observacoes : l.fornecedor;
    };
    e.mostrado = [](F &, QObject &o, int) { return static_cast<JanelaConsultas &>(o).MSFG->TextMatrix(1, RC::colFornecedor); };
    e.elimina = [mapa](F &) {
        // The source supplies the table name, and the line to delete is looked up at that moment,
        // so the first one still stored is the one that goes.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(F::fonte(mapa).tabela()), {F::primeira(mapa).id});
    };
    // Counts the lines of this register's own source, which for the map window means those of map
    // 7.
    e.registos = [mapa](F &) { return int(RC::Carrega(DbOrcamento, F::fonte(mapa)).size()); };
    e.textos(Linguagens2::Traduz(591), QStringLiteral("Beta"), QStringLiteral("Gama"), QStringLiteral("ligar na segunda"));
    return e;
}

// The two registers differ in the flag and in the window name set here; the rest of their
// description is shared.
std::vector<EditorConsultas> editoresConsultas()
{
    std::vector<EditorConsultas> editores;
    EditorConsultas orcamento = consultasRegisto(false);
    orcamento.forma = QStringLiteral("frmControleConsultas");
    editores.push_back(orcamento);
    EditorConsultas mapa = consultasRegisto(true);
    mapa.forma = QStringLiteral("frmControleConsultasObra");
    editores.push_back(mapa);
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasConsultas, editoresConsultas);

} // namespace
