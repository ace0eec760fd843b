/*
 * Puts two windows on one record for the planning editors and describes, per window, how to store
 * the record, open the window, type a field, and read it from the screen and from the file. Each
 * group has a fixture that builds its files and globals and a function that returns its table of
 * editors; DUAS_JANELAS_TESTES takes the two together. The lambdas receive the fixture, where
 * guarda leaves the ids that the others look up. In them campo 0 is the field both windows may
 * change, and campo 1 another one. The last test reuses two of the purchase editors to follow a
 * purchase's folder on disk.
 */
#include "AccoesQuadro.h"
#include "FixturePlano.h"
#include "FixturePlanoSemanal.h"
#include "planning/DireitoUtilizador.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasNumeros.h"
#include "planning/chapterplan/dialogs/frmPlanoCapituloEquipasInserirRecursos.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCompras.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipas.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipasEditar.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSubTarefas.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSucessoras.h"
#include "planning/chapterplan/frmPlaneamentos.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/DatasProjecto.h"
#include "planning/schedule/RegistoEquipas.h"
#include "planning/schedule/VersoesPlano.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/memorandum/windows/frmImagensMDEditar.h"
#include "planning/siteplans/data/NucleoEdicaoCompras.h"
#include "planning/siteplans/frmControleCompras.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/frmPlanoCompras.h"
#include "planning/siteplans/plan2/frmPlanoCompras2.h"
#include "planning/siteplans/frmPlanoSemanal2.h"
#include "planning/objectives/ImprimirPlanoObjetivos.h"
#include "planning/objectives/windows/frmPlanoObjetivosObras2.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes2.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/SemanaTodasObras.h"
#include "planning/weeklyplan/windows/frmPlanoSemanal.h"
#include "planning/weeklyplan/windows/frmPlanosSemanalGlobal.h"
#include "platform/office/PlanSession.h"
#include "platform/office/ProjectPlan.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Declared ahead of its definition because the alias below names it as a template argument, and
// the editor table is written in terms of that alias. The other groups do the same.
class DuasJanelasPlano;
using EditorPlano = EditorDuasJanelas<DuasJanelasPlano>;

// The chapter plan's editors with two windows on one record, over a new budget with its plan and
// a price database with the planning catalogue; pt_PT, the administrator mode on for the
// catalogue's editors.
class DuasJanelasPlano : public FixturePlano, public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since it provides the budget that DbOrcamento is then
        // pointed at. The price database has to be open before the catalogue is created in it.
        FixturePlano::SetUp();
        preparaPlano();
        DbOrcamento = orcamento;
        // Portuguese settings make the comma the decimal sign and dates day first, which is how
        // the editors' texts below are typed, such as 12,5 and 18-03-2024.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        criaCatalogoPlaneamento();
        DbBaseDados.executeScript(fixtureDoor(), QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ComprasPlaneamento (ID INTEGER PRIMARY KEY AUTOINCREMENT, descricao TEXT, grupo INTEGER, "
            "prazoconsulta INTEGER, prazocompra INTEGER);"));
        DefineModoAdministrador(true);
    }

    // Undoes SetUp from the last step back. The global handles are replaced by empty ones before
    // the base fixture cleans up, so they do not go on referring to databases of a finished test.
    void TearDown() override
    {
        DefineModoAdministrador(false);
        DbBaseDados.close();
        DbBaseDados = db::Database();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        DbOrcamento = db::Database();
        FixturePlano::TearDown();
    }

public:
    QString texto(db::Database &base, const QString &sql, const db::Params &p = {}) { return base.scalar(sql, p).toText(); }
    // The table's name is placed straight into the SQL, so callers pass fixed names; a table name
    // cannot be bound as a parameter.
    int conta(db::Database &base, const QString &tabela)
    {
        return int(base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong());
    }
    using FixturePlano::capitulo;
    using FixturePlano::ligacao;
    using FixturePlano::subtarefa;
    using FixturePlano::equipaBase;
    using FixturePlano::orcamento;
    using FixturePlano::data;

    // The records a row stored, by its own numbering.
    qint64 id[2] = {};
    // Usually the task a window is opened on. The team composition editor has no task and keeps
    // its team's id here instead.
    IdNo tarefa;
};

// Types texto into a cell of a grid window as the user does: F2 opens the box, the box loses the
// focus.
template <class J>
void escreveCelula(J &j, int linha, int coluna, const QString &texto)
{
    // The row must exist. Callers get it from linhaCom, which answers -1 when the text is not in
    // the grid. J can be any window with the grid MSFG, the box TXT and these two handlers.
    j.MSFG->select(linha, coluna, linha, coluna);
    int f2 = ui::vbKeyF2;
    j.MSFG_KeyDown(f2, 0);
    // insert replaces the selected text and passes through the box's validator, as typing does,
    // whereas setText would bypass it.
    j.TXT->selectAll();
    j.TXT->insert(texto);
    // The handler is called directly, so the edit ends without the window needing real keyboard
    // focus in the test run.
    j.TXT_LostFocus();
}

// The grid row whose column holds texto; -1 when none.
int linhaCom(const ui::FlexGrid &g, int coluna, const QString &texto)
{
    // Starts at row 1, as row 0 holds the headings.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, coluna) == texto)
            return r;
    return -1;
}

std::vector<EditorPlano> editoresPlano()
{
    using F = DuasJanelasPlano;
    std::vector<EditorPlano> editores;

    // The plan versions' register: a version's name and reference.
    EditorPlano versoes;
    versoes.forma = QStringLiteral("frmPlaneamentos");
    versoes.guarda = [](F &f) {
        planning::criaRegistoVersoes(f.orcamento);
        // Creating the register gives the budget its first version; its id is kept, and the window
        // shows that version in grid row 1.
        f.id[0] = planning::versoesPlano(f.orcamento).at(0).id;
    };
    versoes.abre = [](F &) {
        auto *j = new frmPlaneamentos;
        j->show();
        // The shared_ptr owns the window and deletes it when the test lets go. The lambdas below
        // cast the QObject back to the type created here, so abre and they must agree on the
        // window's class.
        return std::shared_ptr<QObject>(j);
    };
    versoes.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        escreveCelula(static_cast<frmPlaneamentos &>(j), 1, campo ? frmPlaneamentos::ColRef : frmPlaneamentos::ColNome, texto);
    };
    versoes.mostrado = [](F &, QObject &j, int campo) {
        return static_cast<frmPlaneamentos &>(j).MSFG->TextMatrix(1, campo ? frmPlaneamentos::ColRef : frmPlaneamentos::ColNome);
    };
    versoes.guardado = [](F &f, int campo) {
        // Reads from the budget and not from the window, so that what is stored can be told apart
        // from what is shown. The column comes from two fixed names.
        return f.texto(f.orcamento, QStringLiteral("SELECT %1 FROM Planeamentos WHERE ID = ?").arg(campo ? "Ref" : "Nome"), {f.id[0]});
    };
    // Deletes behind the windows' backs with plain SQL, as if someone else had removed the version
    // while they were open.
    versoes.elimina = [](F &f) { f.orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Planeamentos WHERE ID = ?"), {f.id[0]}); };
    versoes.registos = [](F &f) { return f.conta(f.orcamento, QStringLiteral("Planeamentos")); };
    // One call is enough where the typed text, the shown text and the stored text are the same:
    // the field's label, the first window's text, the second's, and the text for the other field.
    versoes.textos(Linguagens2::Traduz(4137), QStringLiteral("Geral de um"), QStringLiteral("Geral de dois"), QStringLiteral("PG-02"));
    editores.push_back(versoes);

    // A task's sub-tasks: the texts of the first and of the second.
    EditorPlano subTarefas;
    subTarefas.forma = QStringLiteral("frmPlanoCapitulosSubTarefas");
    subTarefas.guarda = [](F &f) {
        f.tarefa = f.capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
        // The two fields of this editor are the same column in two sub-tasks, so the change to the
        // other field touches another record. Both ids are kept, with campo as the index.
        f.id[0] = f.subtarefa(f.tarefa.id, QStringLiteral("um"), QDate(2024, 3, 4), 5).id;
        f.id[1] = f.subtarefa(f.tarefa.id, QStringLiteral("dois"), QDate(2024, 3, 4), 5).id;
    };
    subTarefas.abre = [](F &f) {
        auto *d = new frmPlanoCapitulosSubTarefas;
        // The dialog takes its input through properties, which are filled in before show so that
        // it opens on this task.
        d->setProperty("tarefaID", qlonglong(f.tarefa.id));
        d->setProperty("nometarefa", QStringLiteral("Paredes"));
        d->setProperty("datainiciotarefa", QDate(2024, 3, 4));
        d->setProperty("duracaotarefa", qlonglong(7));
        d->setProperty("PlaneamentoID", 0);
        d->show();
        return std::shared_ptr<QObject>(d);
    };
    subTarefas.escreve = [](F &f, QObject &j, int campo, const QString &texto) {
        auto &d = static_cast<frmPlanoCapitulosSubTarefas &>(j);
        // The row is looked up by id at the moment of writing, not remembered, since the text
        // being edited cannot identify it and the grid may be filled again between steps.
        escreveCelula(d, linhaCom(*d.MSFG, 0, QString::number(f.id[campo])), 2, texto);
    };
    subTarefas.mostrado = [](F &f, QObject &j, int campo) {
        auto &d = static_cast<frmPlanoCapitulosSubTarefas &>(j);
        return d.MSFG->TextMatrix(linhaCom(*d.MSFG, 0, QString::number(f.id[campo])), 2);
    };
    subTarefas.guardado = [](F &f, int campo) {
        return f.texto(f.orcamento, QStringLiteral("SELECT Subtarefa FROM SubTarefas WHERE ID = ?"), {f.id[campo]});
    };
    // Removes the first sub-task alone; the second stays, so the table still holds one record
    // after the deletion.
    subTarefas.elimina = [](F &f) { f.orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM SubTarefas WHERE ID = ?"), {f.id[0]}); };
    subTarefas.registos = [](F &f) { return f.conta(f.orcamento, QStringLiteral("SubTarefas")); };
    subTarefas.textos(Linguagens2::Traduz(549), QStringLiteral("Alvenaria"), QStringLiteral("Reboco"), QStringLiteral("Pintura"));
    editores.push_back(subTarefas);

    // A task's labour and equipment: an assignment's quantity and its permanent mark.
    EditorPlano equipas;
    equipas.forma = QStringLiteral("frmPlanoCapitulosEquipas");
    equipas.guarda = [](F &f) {
        f.tarefa = f.capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
        f.orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES ('Pedreiro', 1, 'h', 10)"));
        // The resource's id is fetched before the next insert, because lastInsertId answers for
        // the latest insert on the connection.
        const qint64 recurso = f.orcamento.lastInsertId();
        f.orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                           "VALUES (?, 0, ?, 2, 0)"),
                            {f.tarefa.id, recurso});
        f.id[0] = f.orcamento.lastInsertId();
    };
    equipas.abre = [](F &f) {
        auto *d = new frmPlanoCapitulosEquipas;
        d->setProperty("tarefaID", qlonglong(f.tarefa.id));
        d->setProperty("Tarefa_subtarefa", false);
        d->setProperty("nometarefa", QStringLiteral("Paredes"));
        d->setProperty("PlaneamentoID", 0);
        d->show();
        return std::shared_ptr<QObject>(d);
    };
    equipas.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &d = static_cast<frmPlanoCapitulosEquipas &>(j);
        // The resource's name identifies the row here, and that is safe to search by because
        // neither of the edited fields changes it.
        const int r = linhaCom(*d.MSFG, 2, QStringLiteral("Pedreiro"));
        if (campo == 0) {
            escreveCelula(d, r, 3, texto);
            return;
        }
        // The mark is a click on its cell.
        d.MSFG->setRow(r);
        d.MSFG->setCol(4);
        // The click is aimed at the middle of the cell, its left edge plus half its width and its
        // top plus half its height, so that it falls inside the mark's cell whatever the column
        // widths are.
        d.MSFG_MouseDown(1, 0, d.MSFG->ColPos(4) + d.MSFG->ColWidth(4) / 2.0, d.MSFG->RowPos(r) + d.MSFG->RowHeight(r) / 2.0);
    };
    equipas.mostrado = [](F &, QObject &j, int campo) {
        auto &d = static_cast<frmPlanoCapitulosEquipas &>(j);
        return d.MSFG->TextMatrix(linhaCom(*d.MSFG, 2, QStringLiteral("Pedreiro")), campo ? 4 : 3);
    };
    equipas.guardado = [](F &f, int campo) {
        const db::Value v = f.orcamento.scalar(QStringLiteral("SELECT %1 FROM TarefasRecursos WHERE ID = ?").arg(campo ? "permanente" : "quantidade"),
                                               {f.id[0]});
        // The mark is stored as a truth value and is turned into the word that guardadoOutro
        // expects, so both fields can be compared as text.
        return campo ? QString::fromLatin1(v.toBool() ? "sim" : "não") : v.toText();
    };
    equipas.elimina = [](F &f) { f.orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM TarefasRecursos WHERE ID = ?"), {f.id[0]}); };
    equipas.registos = [](F &f) { return f.conta(f.orcamento, QStringLiteral("TarefasRecursos")); };
    equipas.rotulo = Linguagens2::Traduz(3010);
    // The members are set one by one because the second field is a click: it has no typed text,
    // and what it stores is read back as "sim".
    equipas.texto[0] = QStringLiteral("3");
    equipas.texto[1] = QStringLiteral("5");
    equipas.guardadoPrimeiro = equipas.mostradoPrimeiro = QStringLiteral("3");
    equipas.guardadoOutro = QStringLiteral("sim");
    editores.push_back(equipas);

    // A task's purchases: a purchase's name and its consultation lead time.
    EditorPlano compras;
    compras.forma = QStringLiteral("frmPlanoCapitulosCompras");
    compras.guarda = [](F &f) {
        f.tarefa = f.capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
        f.orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, prazoconsulta, prazocompra) VALUES ('Betão', 14, 7)"));
        // The id kept is the purchase's, not that of its link to the task, because both edited
        // fields belong to the purchase's own record.
        f.id[0] = f.orcamento.lastInsertId();
        f.orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, 0, ?)"),
                            {f.tarefa.id, f.id[0]});
    };
    compras.abre = [](F &f) {
        auto *j = new frmPlanoCapitulosCompras;
        j->PlaneamentoID = 0;
        j->tarefaID = f.tarefa.id;
        j->nometarefa = QStringLiteral("Paredes");
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    compras.escreve = [](F &f, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmPlanoCapitulosCompras &>(j);
        escreveCelula(w, linhaCom(*w.MSFG, frmPlanoCapitulosCompras::ColId, QString::number(f.id[0])),
                      campo ? frmPlanoCapitulosCompras::ColPrazoConsulta : frmPlanoCapitulosCompras::ColCompra, texto);
    };
    compras.mostrado = [](F &f, QObject &j, int campo) {
        auto &w = static_cast<frmPlanoCapitulosCompras &>(j);
        return w.MSFG->TextMatrix(linhaCom(*w.MSFG, frmPlanoCapitulosCompras::ColId, QString::number(f.id[0])),
                                  campo ? frmPlanoCapitulosCompras::ColPrazoConsulta : frmPlanoCapitulosCompras::ColCompra);
    };
    compras.guardado = [](F &f, int campo) {
        return f.texto(f.orcamento, QStringLiteral("SELECT %1 FROM ComprasPlaneamento WHERE ID = ?").arg(campo ? "prazoconsulta" : "descricao"),
                       {f.id[0]});
    };
    // Only the purchase goes; its row in TarefasCompras, which ties it to the task, is left in
    // place.
    compras.elimina = [](F &f) { f.orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ComprasPlaneamento WHERE ID = ?"), {f.id[0]}); };
    compras.registos = [](F &f) { return f.conta(f.orcamento, QStringLiteral("ComprasPlaneamento")); };
    compras.textos(Linguagens2::Traduz(440), QStringLiteral("Betão pronto"), QStringLiteral("Betão C25"), QStringLiteral("21"));
    editores.push_back(compras);

    // A team's make-up in the price database: the quantities of its two members.
    EditorPlano composicao;
    composicao.forma = QStringLiteral("frmPlanoCapitulosEquipasEditar");
    composicao.guarda = [](F &f) {
        const qint64 pedreiro = planning::criaRecursoBase(DbBaseDados, QStringLiteral("Pedreiro"), 1, QStringLiteral("h"), 10);
        const qint64 servente = planning::criaRecursoBase(DbBaseDados, QStringLiteral("Servente"), 1, QStringLiteral("h"), 8);
        // The team is built with 2 of the first resource and 1 of the second. The quantities typed
        // later are 3, 4 and 6, so a change can be told from the starting values.
        f.tarefa = {F::equipaBase(QStringLiteral("Estruturas"), {{pedreiro, 2}, {servente, 1}}), false};
        // Searching by resource is unambiguous because each of the two resources was just created
        // and belongs to this one team.
        f.id[0] = DbBaseDados.scalar(QStringLiteral("SELECT ID FROM EqRec WHERE recurso = ?"), {pedreiro}).toLong();
        f.id[1] = DbBaseDados.scalar(QStringLiteral("SELECT ID FROM EqRec WHERE recurso = ?"), {servente}).toLong();
    };
    composicao.abre = [](F &f) {
        auto *e = new frmPlanoCapitulosEquipasEditar;
        e->estaequipaID = f.tarefa.id;
        e->nomeequipa = QStringLiteral("Estruturas");
        e->show();
        return std::shared_ptr<QObject>(e);
    };
    composicao.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &e = static_cast<frmPlanoCapitulosEquipasEditar &>(j);
        escreveCelula(e, linhaCom(*e.MSFG, 2, campo ? QStringLiteral("Servente") : QStringLiteral("Pedreiro")), 3, texto);
    };
    composicao.mostrado = [](F &, QObject &j, int campo) {
        auto &e = static_cast<frmPlanoCapitulosEquipasEditar &>(j);
        return e.MSFG->TextMatrix(linhaCom(*e.MSFG, 2, campo ? QStringLiteral("Servente") : QStringLiteral("Pedreiro")), 3);
    };
    composicao.guardado = [](F &f, int campo) {
        return f.texto(DbBaseDados, QStringLiteral("SELECT quantidade FROM EqRec WHERE ID = ?"), {f.id[campo]});
    };
    // Takes one member out of the team and leaves the team and the resource themselves untouched.
    composicao.elimina = [](F &f) { DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM EqRec WHERE ID = ?"), {f.id[0]}); };
    composicao.registos = [](F &f) { return f.conta(DbBaseDados, QStringLiteral("EqRec")); };
    composicao.textos(Linguagens2::Traduz(4122), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"));
    editores.push_back(composicao);

    // The planning resources of the price database, in the picker: a resource's name and price.
    EditorPlano recursos;
    recursos.forma = QStringLiteral("frmPlanoCapituloEquipasInserirRecursos");
    recursos.guarda = [](F &f) {
        f.id[0] = planning::criaRecursoBase(DbBaseDados, QStringLiteral("Pedreiro"), 1, QStringLiteral("h"), 10);
    };
    recursos.abre = [](F &) {
        auto *p = new frmPlanoCapituloEquipasInserirRecursos;
        p->show();
        return std::shared_ptr<QObject>(p);
    };
    // Shared by writing and reading so that both use the same column. It is captured by value,
    // since the editors outlive this function.
    const auto colunaRecurso = [](int campo) {
        return campo ? frmPlanoCapituloEquipasInserirRecursos::ColPreco : frmPlanoCapituloEquipasInserirRecursos::ColNome;
    };
    recursos.escreve = [colunaRecurso](F &f, QObject &j, int campo, const QString &texto) {
        auto &p = static_cast<frmPlanoCapituloEquipasInserirRecursos &>(j);
        escreveCelula(p, linhaCom(*p.MSFG, frmPlanoCapituloEquipasInserirRecursos::ColId, QString::number(f.id[0])), colunaRecurso(campo), texto);
    };
    recursos.mostrado = [colunaRecurso](F &f, QObject &j, int campo) {
        auto &p = static_cast<frmPlanoCapituloEquipasInserirRecursos &>(j);
        return p.MSFG->TextMatrix(linhaCom(*p.MSFG, frmPlanoCapituloEquipasInserirRecursos::ColId, QString::number(f.id[0])), colunaRecurso(campo));
    };
    recursos.guardado = [](F &f, int campo) {
        const db::Value v = DbBaseDados.scalar(QStringLiteral("SELECT %1 FROM RecursosPlaneamento WHERE ID = ?").arg(campo ? "preco" : "descricao"),
                                               {f.id[0]});
        // The price is formatted without regard to the regional settings, so the 12,5 typed with a
        // comma is expected back as 12.5.
        return campo ? QString::number(v.toDouble()) : v.toText();
    };
    recursos.elimina = [](F &f) { DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM RecursosPlaneamento WHERE ID = ?"), {f.id[0]}); };
    recursos.registos = [](F &f) { return f.conta(DbBaseDados, QStringLiteral("RecursosPlaneamento")); };
    recursos.rotulo = Linguagens2::Traduz(3016);
    recursos.texto[0] = QStringLiteral("Pedreiro de 1.ª");
    recursos.texto[1] = QStringLiteral("Pedreiro de 2.ª");
    // Typed and stored forms differ for this field, which is why the texts are set member by
    // member here.
    recursos.textoOutro = QStringLiteral("12,5");
    recursos.guardadoPrimeiro = recursos.mostradoPrimeiro = QStringLiteral("Pedreiro de 1.ª");
    recursos.guardadoOutro = QStringLiteral("12.5");
    editores.push_back(recursos);

    // One link of the plan: its lag and its type.
    EditorPlano ligacao;
    ligacao.forma = QStringLiteral("frmPlanoCapitulosSucessoras");
    ligacao.guarda = [](F &f) {
        const IdNo a = f.capitulo(1, QStringLiteral("Fundações"), QDate(2024, 3, 4), 5);
        const IdNo b = f.capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 11), 10);
        // The link starts as type CI with no lag, so the 3d and 5d typed later, and the type at
        // index 1, are real changes.
        f.id[0] = f.ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    };
    ligacao.abre = [](F &f) {
        auto *d = new frmPlanoCapitulosSucessoras;
        d->PlaneamentoID = 0;
        d->ID = f.id[0];
        d->show();
        return std::shared_ptr<QObject>(d);
    };
    ligacao.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &d = static_cast<frmPlanoCapitulosSucessoras &>(j);
        // For the type, the text is the list index and not the type's name: "1" selects the second
        // entry, which is stored as II. The lag is plain text.
        if (campo == 0)
            d.Text1->setText(texto);
        else
            d.Combo1->setCurrentIndex(texto.toInt());
        // Both branches end with Ok, which takes the whole dialog. The field not touched therefore
        // goes back as this window read it, and a save must not lay that old value over the other
        // window's change.
        d.Ok_Click();
    };
    ligacao.mostrado = [](F &, QObject &j, int campo) {
        auto &d = static_cast<frmPlanoCapitulosSucessoras &>(j);
        return campo ? QString::number(d.Combo1->currentIndex()) : d.Text1->text();
    };
    ligacao.guardado = [](F &f, int campo) {
        return f.texto(f.orcamento, QStringLiteral("SELECT %1 FROM Sucessoras WHERE ID = ?").arg(campo ? "tipo" : "valor"), {f.id[0]});
    };
    ligacao.elimina = [](F &f) { f.orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Sucessoras WHERE ID = ?"), {f.id[0]}); };
    ligacao.registos = [](F &f) { return f.conta(f.orcamento, QStringLiteral("Sucessoras")); };
    ligacao.rotulo = Linguagens2::Traduz(548);
    ligacao.texto[0] = QStringLiteral("3d");
    ligacao.texto[1] = QStringLiteral("5d");
    ligacao.textoOutro = QStringLiteral("1");
    ligacao.guardadoPrimeiro = ligacao.mostradoPrimeiro = QStringLiteral("3d");
    ligacao.guardadoOutro = QStringLiteral("II");
    editores.push_back(ligacao);

    // The chapter plan itself: a task's duration and start, typed in its grid.
    EditorPlano plano;
    plano.forma = QStringLiteral("frmPlanoCapitulos");
    plano.guarda = [](F &f) {
        // The project's start, 4 March 2024, is written before the task, which begins a week later
        // on the 11th, so the task does not lie at the very start of the plan.
        planning::escreveInicioProjecto(f.orcamento, 0, QDate(2024, 3, 4));
        f.tarefa = f.capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 11), 5);
    };
    plano.abre = [](F &) {
        auto *j = new frmPlanoCapitulos;
        j->setPlaneamentoID(0);
        j->resize(1400, 800);
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    // Finds the task in the window's model by name; the grid's headings take row 0, so model line
    // i is grid row i + 1.
    const auto linhaTarefa = [](const frmPlanoCapitulos &j) {
        for (int i = 0; i < j.modelo().linhas(); ++i)
            if (j.modelo().linha(i).nome == QLatin1String("Paredes"))
                return i + 1;
        return -1;
    };
    plano.escreve = [linhaTarefa](F &, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<frmPlanoCapitulos &>(o);
        const int linha = linhaTarefa(j), coluna = campo ? planning::ColInicio : planning::ColDuracao;
        j.MSFG->select(linha, coluna, linha, coluna);
        int f2 = ui::vbKeyF2;
        // This window is driven through the grid's own KeyDown signal and finished with registar,
        // so it does not go through escreveCelula as the other grids do.
        Q_EMIT j.MSFG->KeyDown(f2, 0);
        j.TXT->setText(texto);
        j.registar();
    };
    plano.mostrado = [linhaTarefa](F &, QObject &o, int campo) {
        auto &j = static_cast<frmPlanoCapitulos &>(o);
        return j.MSFG->TextMatrix(linhaTarefa(j), campo ? planning::ColInicio : planning::ColDuracao);
    };
    plano.guardado = [](F &f, int campo) {
        // The start is formatted the way it was typed, so 18-03-2024 compares as text; the
        // duration is already stored in a form that reads back as typed.
        return campo ? f.data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), f.tarefa.id).toString(QStringLiteral("dd-MM-yyyy"))
                     : f.texto(f.orcamento, QStringLiteral("SELECT duracao FROM Artigos WHERE ID = ?"), {f.tarefa.id});
    };
    plano.elimina = [](F &f) { f.orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {f.tarefa.id}); };
    plano.registos = [](F &f) { return f.conta(f.orcamento, QStringLiteral("Artigos")); };
    // The new start, 18 March 2024, is a Monday like the old one, so a five-day task can begin on
    // that very day.
    plano.textos(Linguagens2::Traduz(543), QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("18-03-2024"));
    editores.push_back(plano);
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasPlano, editoresPlano);

class DuasJanelasObras;
using EditorObras = EditorDuasJanelas<DuasJanelasObras>;

// The works' planning editors with two windows on one record, over a cost-control file made by
// its creator with one planned site, A1; today Wednesday 10 April 2024, pt_PT.
class DuasJanelasObras : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    // The globals are kept first and PastaControlo is set before the file is created, because the
    // file's path is built from it. The site row is added while the file is being made, so no
    // window sees a file without it.
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        m_controlo = PastaControlo;
        m_obraActual = ObraActual;
        // The date decides what the windows show: April is the month of the objectives below, and
        // the week's review starts on Monday the 8th.
        Relogio::DefineAgora(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, donoobra, datainicio, prazo, prazoprorrogacao) "
                                        "VALUES ('A1', 1, 1, 'Ana Dias', ?, 60, 0)"),
                         {QDate(2024, 3, 11)});
            // Enters whoever runs the test as a person in charge, under the upper-case account
            // name, so the outcome does not depend on the machine's user.
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome, computador, email) VALUES (?, ?, ?)"),
                         {QStringLiteral("Ana Dias"), shell::currentUserName().toUpper(), QStringLiteral("ana@exemplo.pt")});
        });
        // The requirements the requirements list offers.
        QFile requisitos(PastaControlo + QStringLiteral("requisitos.txt"));
        // The requirements come from a text file beside the database, so it is written before a
        // window that reads it is opened.
        if (requisitos.open(QIODevice::WriteOnly))
            requisitos.write("R1 Segurança\r\n");
        ObraActual = QStringLiteral("A1");
        registerPlanningWindows();
        BaseControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal);
    }

    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = m_controlo;
        ObraActual = m_obraActual;
    }

public:
    // Opens a new connection at each call. What is read through it has therefore reached the file
    // and is not some state held by a window. It also means that lastInsertId cannot be asked
    // through a second call to base().
    db::Database base() { return db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo)); }
    QString texto(const QString &sql, const db::Params &p = {}) { return base().scalar(sql, p).toText(); }
    int conta(const QString &tabela) { return int(base().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong()); }
    void executa(const QString &sql, const db::Params &p = {}) { base().execute(fixtureDoor(), sql, p); }
    // A site task of A1, as the task lists show it.
    qint64 tarefaObra(const QString &descricao)
    {
        db::Database b = base();
        // Runs on one connection held in b, so the id returned below belongs to this insert. The
        // limit, 30 April, lies after the fixed today.
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO AcoesObras (obra, data, descricao, datalimite, responsavel, concluido, area, ordem) "
                                 "VALUES ('A1', ?, ?, ?, 'Ana Dias', 0, '2.Compras', 1)"),
                  {QDate(2024, 4, 1), descricao, QDate(2024, 4, 30)});
        return b.lastInsertId();
    }

    qint64 id = 0;

private:
    TempDir pasta;
    QString m_controlo, m_obraActual;
};

// The site's task lists, of purchases and of requirements: a task's action and its person.
template <class J>
EditorObras tarefasObra(std::function<J *()> abre, int colunaId, int colunaAccao, int colunaResponsavel)
{
    using F = DuasJanelasObras;
    // forma and rotulo stay empty here; editoresObras fills them in for each of the two windows.
    EditorObras e;
    e.guarda = [](F &f) { f.id = f.tarefaObra(QStringLiteral("Betão")); };
    // The opener is a parameter, because the two windows take different inputs before loading; it
    // is copied into the lambda, which is called after this function has returned.
    e.abre = [abre](F &) { return std::shared_ptr<QObject>(abre()); };
    // Captured by value, as the column numbers are parameters and would be gone by the time the
    // editor runs.
    const auto coluna = [=](int campo) { return campo ? colunaResponsavel : colunaAccao; };
    e.escreve = [=](F &f, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<J &>(o);
        escreveCelula(j, linhaCom(*j.MSFG, colunaId, QString::number(f.id)), coluna(campo), texto);
        // The list is put in order again once the edit is over.
        QCoreApplication::processEvents();
    };
    e.mostrado = [=](F &f, QObject &o, int campo) {
        auto &j = static_cast<J &>(o);
        // Found by id again, as the edit may have moved the task to another row.
        return j.MSFG->TextMatrix(linhaCom(*j.MSFG, colunaId, QString::number(f.id)), coluna(campo));
    };
    e.guardado = [](F &f, int campo) {
        return f.texto(QStringLiteral("SELECT %1 FROM AcoesObras WHERE ID = ?").arg(campo ? "responsavel" : "descricao"), {f.id});
    };
    e.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM AcoesObras WHERE ID = ?"), {f.id}); };
    e.registos = [](F &f) { return f.conta(QStringLiteral("AcoesObras")); };
    e.texto[0] = QStringLiteral("Betão pronto");
    e.texto[1] = QStringLiteral("Betão C25");
    e.textoOutro = QStringLiteral("Rui Sousa");
    e.guardadoPrimeiro = e.mostradoPrimeiro = QStringLiteral("Betão pronto");
    e.guardadoOutro = QStringLiteral("Rui Sousa");
    return e;
}

// A purchase editor's host that keeps nothing: the consultations it shows are the editor's own
// writes.
class AnfitriaoDuasJanelas final : public planocompras::AnfitriaoCompras
{
public:
    // Discards what it is handed, so a consultation seen in the file was written by the editor
    // itself.
    void Grava(int, const planocompras::EdicaoCompra &) override {}
    void Recarrega() override {}
    // Answers that no change was made to the plan, as there is none behind this host.
    bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &) override { return false; }
    std::vector<planocompras::TarefaCompra> Tarefas() override { return {}; }
    void OcultaLinha(int) override {}
    bool Dialogo() const override { return false; }
};

std::vector<EditorObras> editoresObras()
{
    using F = DuasJanelasObras;
    std::vector<EditorObras> editores;

    // A site's monthly objectives: a line's remark and its activity.
    EditorObras objectivos;
    objectivos.forma = QStringLiteral("frmPlanoObjetivosObras2");
    objectivos.guarda = [](F &f) {
        f.executa(QStringLiteral("INSERT INTO ObjetivosObra (obra, data, tarefa, resultado, obs, ordem) VALUES ('A1', '01-04-2024', 'Betonar', '', '', 1)"));
        // executa has already closed its connection, so the id cannot come from lastInsertId. The
        // highest ID serves because the file was new and this is the line just inserted.
        f.id = f.base().scalar(QStringLiteral("SELECT MAX(ID) FROM ObjetivosObra")).toLong();
        // The month's sheet is stored as well as its line, under the same first-of-month date, so
        // the window finds the month already begun.
        f.executa(QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data) VALUES ('A1', '01-04-2024')"));
    };
    objectivos.abre = [](F &) {
        frmPlanoObjetivosObras2 *j = frmPlanoObjetivosObras2::Abre();
        // Abre may answer with no window; the empty pointer is then handed on for the test to
        // judge instead of being used here.
        if (j) {
            j->resize(1200, 800);
            j->show();
        }
        return std::shared_ptr<QObject>(j);
    };
    objectivos.escreve = [](F &f, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<frmPlanoObjetivosObras2 &>(o);
        // Column 4 is the remark and column 2 the activity, matching the two names that guardado
        // reads.
        escreveCelula(j, linhaCom(*j.MSFG, 0, QString::number(f.id)), campo ? 2 : 4, texto);
    };
    objectivos.mostrado = [](F &f, QObject &o, int campo) {
        auto &j = static_cast<frmPlanoObjetivosObras2 &>(o);
        return j.MSFG->TextMatrix(linhaCom(*j.MSFG, 0, QString::number(f.id)), campo ? 2 : 4);
    };
    objectivos.guardado = [](F &f, int campo) {
        return f.texto(QStringLiteral("SELECT %1 FROM ObjetivosObra WHERE ID = ?").arg(campo ? "tarefa" : "obs"), {f.id});
    };
    objectivos.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM ObjetivosObra WHERE ID = ?"), {f.id}); };
    objectivos.registos = [](F &f) { return f.conta(QStringLiteral("ObjetivosObra")); };
    // The label is taken from the printed plan's titles, so the expected text follows that list
    // and is not repeated here.
    objectivos.textos(ImprimirPlanoObjetivos::Titulos()[3], QStringLiteral("com bomba"), QStringLiteral("com grua"), QStringLiteral("Cofrar"));
    editores.push_back(objectivos);

    EditorObras compras = tarefasObra<frmControleComprasAcoes>([] {
        auto *j = new frmControleComprasAcoes;
        // Closing must not delete the window, because the shared_ptr made from this pointer
        // deletes it as well, and that would happen twice.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->obra = QStringLiteral("A1");
        j->dirobra = QStringLiteral("Ana Dias");
        // The site and the person are set first, since the load reads for that site. Form_Load is
        // called by hand, as the window is never shown here.
        j->Form_Load();
        return j;
    }, frmControleComprasAcoes::ColId, frmControleComprasAcoes::ColAccao, frmControleComprasAcoes::ColResponsavel);
    compras.forma = QStringLiteral("frmControleComprasAcoes");
    compras.rotulo = Linguagens2::Traduz(8103);
    editores.push_back(compras);
    EditorObras requisitos = tarefasObra<frmControleComprasAcoes2>([] {
        auto *j = new frmControleComprasAcoes2;
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->obra = QStringLiteral("A1");
        // Needs the site alone; the purchases' list above is also given the person in charge of
        // the site.
        j->Form_Load();
        return j;
    }, frmControleComprasAcoes2::ColId, frmControleComprasAcoes2::ColDescricao, frmControleComprasAcoes2::ColResponsavel);
    requisitos.forma = QStringLiteral("frmControleComprasAcoes2");
    requisitos.rotulo = Linguagens2::Traduz(8123);
    editores.push_back(requisitos);

    // The all-sites review of the week: a line's remark and its Monday mark.
    EditorObras global;
    global.forma = QStringLiteral("frmPlanosSemanalGlobal");
    global.guarda = [](F &f) {
        // Stored under the key of Monday 8 April 2024, the week that holds the fixed today; under
        // another week's key the review would not list it.
        f.executa(QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, Descricao, Local, Equipa, Observacoes) "
                                 "VALUES ('A1', ?, 1, 'Betonar', ' ', ' ', ' ')"),
                  {planosemanal::chaveSemana(QDate(2024, 4, 8))});
        f.id = f.base().scalar(QStringLiteral("SELECT MAX(ID) FROM PlanoSemanaB")).toLong();
    };
    global.abre = [](F &) {
        frmPlanosSemanalGlobal *j = frmPlanosSemanalGlobal::Abre();
        if (j) {
            j->Option1->setChecked(true);
            // The handler is called after the option is set, so the list is filled for that choice
            // before the window is handed over.
            j->Option_Click();
        }
        return std::shared_ptr<QObject>(j);
    };
    // The task's text identifies the row, which works because neither the remark nor the mark
    // changes it.
    const auto linhaGlobal = [](frmPlanosSemanalGlobal &j) { return linhaCom(*j.MSFG, frmPlanosSemanalGlobal::ColTarefa, QStringLiteral("Betonar")); };
    global.escreve = [linhaGlobal](F &, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<frmPlanosSemanalGlobal &>(o);
        if (campo == 0)
            j.EditaObservacao(linhaGlobal(j), texto);
        else
            j.ClicaCelula(linhaGlobal(j), frmPlanosSemanalGlobal::ColSegunda);
    };
    global.mostrado = [linhaGlobal](F &, QObject &o, int campo) {
        auto &j = static_cast<frmPlanosSemanalGlobal &>(o);
        return j.MSFG->TextMatrix(linhaGlobal(j), campo ? frmPlanosSemanalGlobal::ColSegunda : frmPlanosSemanalGlobal::ColObservacoes);
    };
    global.guardado = [](F &f, int campo) {
        return f.texto(QStringLiteral("SELECT %1 FROM PlanoSemanaB WHERE ID = ?").arg(campo ? "a1c" : "obsc"), {f.id});
    };
    global.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM PlanoSemanaB WHERE ID = ?"), {f.id}); };
    global.registos = [](F &f) { return f.conta(QStringLiteral("PlanoSemanaB")); };
    global.rotulo = Linguagens2::Traduz(420);
    global.texto[0] = QStringLiteral("chuva");
    global.texto[1] = QStringLiteral("vento");
    global.guardadoPrimeiro = global.mostradoPrimeiro = QStringLiteral("chuva");
    // The expected mark is taken from the named constant and compared as text, so the test does
    // not repeat its number.
    global.guardadoOutro = QString::number(planosemanal::Feito);
    editores.push_back(global);

    // The purchase editor's consultations: a consultation's supplier and its remarks.
    EditorObras consultas;
    consultas.forma = QStringLiteral("frmControleComprasEditar");
    consultas.guarda = [](F &f) {
        db::Database b = f.base();
        planocompras::Consulta c;
        c.fornecedor = QStringLiteral("Alfa");
        // The consultation is stored for purchase 1 under another user's name. The editor is
        // opened with esterecurso 1 below, and the two numbers must match for it to be listed.
        f.id = planocompras::GravaConsulta(b, QStringLiteral("A1"), 1, c, QStringLiteral("outro")).key.toLong();
    };
    consultas.abre = [](F &) {
        // The editor keeps a pointer to its host, so the host has to outlive it; a static one
        // does. It has no state, so both windows can share it.
        static AnfitriaoDuasJanelas anfitriao;
        auto *e = new frmControleComprasEditar;
        e->DefineAnfitriao(&anfitriao);
        e->esterecurso = 1;
        e->esterecursonome = QStringLiteral("Betão");
        e->esterecursolinha = 2;
        e->prazoconsulta = 2;
        e->prazoadjudicacao = 2;
        // Loads after the host and the purchase's fields are in place. The other columns are read
        // through these values, and the window is driven without being shown.
        e->CarregaDados();
        return std::shared_ptr<QObject>(e);
    };
    const auto colunaConsulta = [](int campo) { return campo ? frmControleComprasEditar::ColObs : frmControleComprasEditar::ColFornecedor; };
    consultas.escreve = [colunaConsulta](F &f, QObject &o, int campo, const QString &texto) {
        auto &e = static_cast<frmControleComprasEditar &>(o);
        escreveCelula(e, linhaCom(*e.MSFG, frmControleComprasEditar::ColId, QString::number(f.id)), colunaConsulta(campo), texto);
    };
    consultas.mostrado = [colunaConsulta](F &f, QObject &o, int campo) {
        auto &e = static_cast<frmControleComprasEditar &>(o);
        return e.MSFG->TextMatrix(linhaCom(*e.MSFG, frmControleComprasEditar::ColId, QString::number(f.id)), colunaConsulta(campo));
    };
    consultas.guardado = [](F &f, int campo) {
        return f.texto(QStringLiteral("SELECT %1 FROM RegistoConsultas WHERE ID = ?").arg(campo ? "observacoes" : "fornecedor"), {f.id});
    };
    consultas.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM RegistoConsultas WHERE ID = ?"), {f.id}); };
    consultas.registos = [](F &f) { return f.conta(QStringLiteral("RegistoConsultas")); };
    consultas.textos(Linguagens2::Traduz(591), QStringLiteral("Beta"), QStringLiteral("Gama"), QStringLiteral("ligar"));
    editores.push_back(consultas);
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasObras, editoresObras);

class DuasJanelasQuadros;
using EditorQuadros = EditorDuasJanelas<DuasJanelasQuadros>;

// The weekly boards with two boards on one row of the week under planning (Monday 10 March 2025):
// the budget's own board and a site's board over a cost-control file with site A1.
class DuasJanelasQuadros : public FixturePlanoSemanal, public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        FixturePlanoSemanal::SetUp();
        // The session is shared by the whole process, so a plan left active by an earlier test
        // would otherwise be visible to these boards.
        office::PlanSession::instance().clear();
        m_controlo = PastaControlo;
        m_obra = ObraActual;
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra) VALUES ('A1')"));
        });
        ObraActual = QStringLiteral("A1");
        // Comes after the folder, the file and the current site are set, so it works on this
        // test's surroundings.
        comTabelas();
    }

    void TearDown() override
    {
        // The boards are deleted here because the pointers returned by quadro do not own them. It
        // is done while the globals still point at this test's files, which the boards may use as
        // they close.
        for (const char *forma : {"frmPlanoSemanal", "frmPlanoSemanalObra"})
            for (ChildWindow *j : WindowRegistry::loaded(QString::fromLatin1(forma)))
                delete j;
        office::PlanSession::instance().clear();
        PastaControlo = m_controlo;
        ObraActual = m_obra;
        FixturePlanoSemanal::TearDown();
    }

public:
    using FixturePlanoSemanal::dia;
    using FixturePlanoSemanal::linhaB;
    using FixturePlanoSemanal::campo;
    using FixturePlanoSemanal::conta;
    // A connection per call, so what it reads is what the file holds and not what a board keeps in
    // memory.
    static db::Database controlo() { return BaseControlo::Abre(PastaControlo); }
    qint64 id = 0;

private:
    TempDir pasta;
    QString m_controlo, m_obra;
};

// A board of the area (forma) on the week's row at grid row 2: its task and its team.
EditorQuadros quadro(const QString &forma)
{
    using F = DuasJanelasQuadros;
    namespace Col = planosemanal::Coluna;
    EditorQuadros e;
    e.abre = [forma](F &) {
        // Each a window of its own, as on two workstations; the fixture closes them.
        auto *j = qobject_cast<JanelaQuadroSemanal *>(WindowRegistry::create(forma, WindowRegistry::Policy::New));
        WindowRegistry::show(j);
        // Just the site's board takes this step after being shown; for the budget's board the cast
        // gives null and it is skipped.
        if (auto *site = qobject_cast<frmPlanoSemanal *>(j))
            site->TabStrip1_Click();
        // The empty deleter leaves the window to TearDown, which deletes whatever is still loaded.
        // A normal deleter would destroy it a second time.
        return std::shared_ptr<QObject>(j, [](QObject *) {});
    };
    const auto coluna = [](int campo) { return campo ? Col::Equipa : Col::TarefaSemana; };
    e.escreve = [coluna](F &, QObject &o, int campo, const QString &texto) {
        // Row 2 is fixed for both boards, so guarda has to store a row that each board shows
        // there.
        accoes_quadro::escreve(static_cast<JanelaQuadroSemanal &>(o), 2, coluna(campo), texto);
    };
    e.mostrado = [coluna](F &, QObject &o, int campo) {
        // Trimmed because an empty cell is stored as one blank, as in the rows guarda writes.
        return accoes_quadro::texto(static_cast<JanelaQuadroSemanal &>(o), 2, coluna(campo)).trimmed();
    };
    e.texto[0] = QStringLiteral("Armadura");
    e.texto[1] = QStringLiteral("Betonagem");
    e.textoOutro = QStringLiteral("Equipa 3");
    e.guardadoPrimeiro = e.mostradoPrimeiro = QStringLiteral("Armadura");
    e.guardadoOutro = QStringLiteral("Equipa 3");
    return e;
}

std::vector<EditorQuadros> editoresQuadros()
{
    using F = DuasJanelasQuadros;
    std::vector<EditorQuadros> editores;

    EditorQuadros orcamento = quadro(QStringLiteral("frmPlanoSemanalObra"));
    orcamento.forma = QStringLiteral("frmPlanoSemanalObra");
    orcamento.rotulo = Linguagens2::Traduz(447).trimmed();
    // Stored in the budget with order 1, while the site's row below has order 2; the two boards
    // are both addressed at grid row 2.
    orcamento.guarda = [](F &f) { f.id = f.linhaB(F::dia(10), 1, {{"Descricao", "Cofragem"}, {"Local", " "}, {"Equipa", " "}}); };
    // The budget's board keeps its week in the budget, so stored values and counts are read there
    // and not from the cost-control file.
    orcamento.guardado = [](F &f, int campo) { return F::campo(QStringLiteral("PlanoSemanaB"), f.id, campo ? "Equipa" : "Descricao").toText(); };
    orcamento.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB WHERE ID = ?"), {f.id}); };
    orcamento.registos = [](F &) { return int(F::conta(QStringLiteral("PlanoSemanaB"))); };
    editores.push_back(orcamento);

    EditorQuadros obra = quadro(QStringLiteral("frmPlanoSemanal"));
    obra.forma = QStringLiteral("frmPlanoSemanal");
    obra.rotulo = Linguagens2::Traduz(9507).trimmed();
    obra.guarda = [](F &f) {
        // The connection is held for both statements, as the id must come from the one that made
        // the insert.
        db::Database b = F::controlo();
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, Descricao, Local, Equipa) VALUES ('A1', ?, 2, 'Cofragem', ' ', ' ')"),
                  {planosemanal::chaveSemana(F::dia(10))});
        f.id = b.lastInsertId();
    };
    obra.guardado = [](F &f, int campo) {
        return F::controlo().scalar(QStringLiteral("SELECT %1 FROM PlanoSemanaB WHERE ID = ?").arg(campo ? "Equipa" : "Descricao"), {f.id}).toText();
    };
    obra.elimina = [](F &f) { F::controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB WHERE ID = ?"), {f.id}); };
    // Counts through a new connection to the cost-control file, where this board's rows are kept.
    obra.registos = [](F &) { return int(F::controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSemanaB")).toLong()); };
    editores.push_back(obra);
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasQuadros, editoresQuadros);

// Betonagem, 2,5 days, with two resources (1,5 and 2 units).
const char *const kPlanoMemoria = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Betonagem</Name><OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start><Finish>2026-03-04T12:00:00</Finish><Duration>PT20H0M0S</Duration><Work>PT70H0M0S</Work><TotalSlack>0</TotalSlack></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Pedreiro</Name></Resource>
<Resource><UID>2</UID><ID>2</ID><Name>Servente</Name></Resource>
</Resources><Assignments>
<Assignment><UID>10</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Finish>2026-03-04T12:00:00</Finish><Units>1.5</Units><Work>PT30H0M0S</Work></Assignment>
<Assignment><UID>11</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Finish>2026-03-04T12:00:00</Finish><Units>2</Units><Work>PT40H0M0S</Work></Assignment>
</Assignments></Project>
)";

class DuasJanelasMemoria;
using EditorMemoria = EditorDuasJanelas<DuasJanelasMemoria>;

// The editors of a task of the work's plan (the memorandum's and the site plan's), two on one
// task, beside the small budget; pt_PT.
class DuasJanelasMemoria : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // Comes first, because the plan and the MD folder are placed inside the folder it
        // provides.
        orcamento = std::make_unique<FixtureOrcamento>();
        Linguagens2::CarregaTextos();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        office::PlanSession::instance().clear();
        plano = orcamento->pasta(QStringLiteral("obra/plano.xml"));
        md = orcamento->pasta(QStringLiteral("obra/MD"));
        QDir().mkpath(md);
        QFile f(plano);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The figures of this plan agree with each other: 20 hours are 2.5 days of 480 minutes,
        // and 20 hours at 1.5 and 2 units give 30 and 40 hours, 70 in all. Keep that when editing
        // it.
        f.write(kPlanoMemoria);
        // Closed before the session opens the same path, so the text is written out in full by
        // then.
        f.close();
        ASSERT_EQ(office::PlanSession::instance().activate(plano), office::PlanOpen::Opened);
    }

    void TearDown() override
    {
        planeamento_teste::esqueceConfiguracao();
        // The session lets go of the plan before orcamento is reset, since the plan's file lies in
        // the folder that goes with it.
        office::PlanSession::instance().clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        orcamento.reset();
    }

public:
    // The plan as its file holds it now, through a reader of its own.
    std::unique_ptr<office::ProjectPlan> lido() const
    {
        auto p = std::make_unique<office::ProjectPlan>();
        // An expectation and not an assertion, because a function that returns a value cannot
        // leave through ASSERT.
        EXPECT_EQ(p->open(plano), office::PlanOpen::Opened);
        return p;
    }

    std::unique_ptr<FixtureOrcamento> orcamento;
    QString plano, md;
};

std::vector<EditorMemoria> editoresMemoria()
{
    using F = DuasJanelasMemoria;
    EditorMemoria e;
    e.forma = QStringLiteral("frmImagensMDEditar");
    // Nothing to store: SetUp has already written the plan with its task.
    e.guarda = [](F &) {};
    e.abre = [](F &f) {
        auto *j = new frmImagensMDEditar;
        j->esteuniqueid = 1;
        j->esteficheiro = f.md + QStringLiteral("/CRIADO-Betão.docx");
        j->esteficheiroalterado = f.md + QStringLiteral("/CRIADO-Betão - alterado.docx");
        // Both windows take the session's active plan, while guardado reads the file; a change
        // therefore counts once it has been saved.
        j->Plano = office::PlanSession::instance().active();
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    // Field 0 is Pedreiro's quantity, field 1 Servente's; Ok writes them into the plan.
    e.escreve = [](F &, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<frmImagensMDEditar &>(o);
        // The assignments fill the grid from row 1, so field 0 is row 1 and field 1 is row 2;
        // column 3 is the quantity.
        escreveCelula(j, campo + 1, 3, texto);
        j.Ok_Click();
    };
    e.mostrado = [](F &, QObject &o, int campo) { return static_cast<frmImagensMDEditar &>(o).MSFG->TextMatrix(campo + 1, 3); };
    e.guardado = [](F &f, int campo) {
        // The task is a handle into its plan: the plan is kept while it is read.
        const std::unique_ptr<office::ProjectPlan> p = f.lido();
        const office::PlanTask t = p->taskByUid(1);
        // A deleted task gives a null handle and so an empty text. Otherwise the units are
        // formatted with the regional comma, so 2.5 units read back as 2,5, the text typed.
        return t ? FuncoesPublicas::FormataQuantidade(t.assignments().value(campo).units, 6) : QString();
    };
    e.elimina = [](F &f) {
        // The deletion is made in a separate copy of the plan and saved to the file, so the
        // windows still hold the task they read.
        std::unique_ptr<office::ProjectPlan> p = f.lido();
        p->deleteTask(p->taskByUid(1));
        ASSERT_TRUE(p->save());
    };
    e.registos = [](F &f) { return int(f.lido()->tasks().size()); };
    // The label joins the resource's name to the column's caption, which tells whose quantity is
    // in dispute.
    e.textos(QStringLiteral("Pedreiro, ") + Linguagens2::Traduz(3010), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("2,5"));

    // A task's dialog of the site plan: its notes and its preparation.
    EditorMemoria tarefa;
    tarefa.forma = QStringLiteral("frmPlanoSemanal2");
    tarefa.guarda = [](F &) {};
    tarefa.abre = [](F &) {
        auto *d = new frmPlanoSemanal2;
        d->uniqueID = 1;
        d->show();
        return std::shared_ptr<QObject>(d);
    };
    tarefa.escreve = [](F &, QObject &o, int campo, const QString &texto) {
        auto &d = static_cast<frmPlanoSemanal2 &>(o);
        // The notes are a box of several lines and the preparation a single line, hence the
        // different setters. Ok then writes both, the untouched one as this window read it.
        if (campo == 0)
            d.Text1->setPlainText(texto);
        else
            d.Text2->setText(texto);
        d.Ok_Click();
    };
    tarefa.mostrado = [](F &, QObject &o, int campo) {
        auto &d = static_cast<frmPlanoSemanal2 &>(o);
        return campo ? d.Text2->text() : d.Text1->toPlainText();
    };
    tarefa.guardado = [](F &f, int campo) {
        const std::unique_ptr<office::ProjectPlan> p = f.lido();
        const office::PlanTask t = p->taskByUid(1);
        return t ? t.text(campo ? office::PlanField::Preparation : office::PlanField::Observations) : QString();
    };
    // Both dialogs work on task 1 of the same plan file, so deleting and counting are the same for
    // them.
    tarefa.elimina = e.elimina;
    tarefa.registos = e.registos;
    // The caption comes with a colon and spaces for the dialog; both are taken off to get the bare
    // field name.
    tarefa.textos(Linguagens2::Traduz(7235).remove(QLatin1Char(':')).trimmed(), QStringLiteral("Vigiar a betonagem"), QStringLiteral("Betonar de manhã"), QStringLiteral("Plano de betonagem"));
    return {e, tarefa};
}

DUAS_JANELAS_TESTES(DuasJanelasMemoria, editoresMemoria);

// One chapter with two purchases, Betão and Areia.
const char *const kPlanoComprasDuasJanelas = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel></Task></Tasks>
<Resources><Resource><UID>1</UID><ID>1</ID><Name>Betão</Name></Resource><Resource><UID>2</UID><ID>2</ID><Name>Areia</Name></Resource></Resources>
<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment></Assignments>
</Project>)";

// The uid of Betão in the plan above. The checks use it instead of the name, because the name is
// one of the fields being changed.
constexpr qint64 kCompraBetao = 1;

class DuasJanelasCompras;
using EditorCompras = EditorDuasJanelas<DuasJanelasCompras>;

// The first purchase plan's side of its editor on one workstation: every hand-over goes to that
// workstation's plan window, as the registry's one window there.
class AnfitriaoPlanoDuasJanelas final : public planocompras::AnfitriaoCompras
{
public:
    // Must point at the plan window being driven before anything is typed in the editor, as Grava
    // and the other hand-overs use it without testing it.
    frmPlanoCompras *janela = nullptr;
    bool gravado = false;
    // The window's answer is kept so that Gravado can report it to the editor after the hand-over.
    void Grava(int linha, const planocompras::EdicaoCompra &) override { gravado = janela->GravaAlteracoesCompras(linha); }
    bool Gravado() const override { return gravado; }
    void Recarrega() override { janela->CarregaPlanoCompras(); }
    bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &alteracao) override
    {
        // Changes the plan through the shared session, as the plan windows do, and passes on
        // whether it was accepted.
        return office::PlanSession::instance().apply(alteracao);
    }
    std::vector<planocompras::TarefaCompra> Tarefas() override { return {}; }
    void OcultaLinha(int linha) override { janela->OcultaLinha(linha); }
    bool Dialogo() const override { return false; }
};

// The windows that edit a purchase of a site's plan, two on one purchase: the site dashboard
// (its editor run modally), and both purchase plans with their editors. A works folder with site
// OB123 and its plan file, written by our plan layer, and a cost-control file made by its
// creator; today 16 December 2026, pt_PT.
class DuasJanelasCompras : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        registerPlanningWindows();
        // The three globals are kept together in one tuple, which TearDown puts back in a single
        // assignment in the same order.
        m_antes = {PastaControlo, PastaObras, ObraActual};
        Relogio::DefineAgora(QDateTime(QDate(2026, 12, 16), QTime(10, 5)));
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        office::PlanSession::instance().clear();
        // These two and the session live as long as the process, so what an earlier test left in
        // them is dropped before this one starts.
        planocompras::EsqueceAvisoRegisto();
        planocompras::EsquecePastasObra();
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        PastaObras = pasta.path(QStringLiteral("obras")) + QLatin1Char('/');
        ObraActual = QStringLiteral("OB123");
        // The works folder is also given as a setting, because code may ask there and not through
        // the global. The control folder's setting is removed, so it cannot lead away from this
        // test's folder.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), PastaObras);
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"));
        const QString obra = PastaObras + QStringLiteral("G1/OB123");
        QDir().mkpath(PastaControlo);
        QDir().mkpath(obra + QStringLiteral("/2.fornecimentos"));
        // Opening for writing is enough to create the file, empty; the temporary object closes it
        // at the end of the statement.
        QFile(obra + QStringLiteral("/OB123.custos")).open(QIODevice::WriteOnly);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, datainicio, prazo, prazoprorrogacao) "
                                        "VALUES ('OB123', 1, 1, ?, 60, 0)"),
                         {QDate(2026, 11, 16)});
        });
        // The site's budget, where a renamed purchase's comparison map is renamed too.
        orcamento = std::make_unique<FixtureOrcamento>();
        ASSERT_TRUE(QFile::copy(orcamento->caminho(), obra + QStringLiteral("/orçamento.bvx")));
        caminho = obra + QStringLiteral("/plano.xml");
        {
            // The inner block closes the file before the plan layer opens the same path below.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kPlanoComprasDuasJanelas);
        }
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
        for (qint64 uid : {qint64(1), qint64(2)}) {
            // Both purchases get the same figures: leads of two weeks, stored in minutes, and
            // deadlines on 18 and 20 December, two and four days after the fixed today. They are
            // set through the plan layer, so the file holds them in the form the windows read.
            plano.setResourceText(uid, office::ResourceField::KindMark, QStringLiteral("c"));
            plano.setResourceNumber(uid, office::ResourceField::Pam, 0);
            plano.setResourceMinutes(uid, office::ResourceField::ConsultationLead, 2 * planocompras::MinutosSemana);
            plano.setResourceMinutes(uid, office::ResourceField::AwardLead, 2 * planocompras::MinutosSemana);
            plano.setResourceDate(uid, office::ResourceField::ConsultationDeadline, QDate(2026, 12, 18));
            plano.setResourceDate(uid, office::ResourceField::AwardDeadline, QDate(2026, 12, 20));
        }
        ASSERT_TRUE(plano.save());
    }

    void TearDown() override
    {
        // Takes away any modal driver still in place, so that it cannot answer dialogs of the next
        // test.
        scriptedHost().driveModals({});
        for (const char *forma : {"frmControleComprasEditar", "frmPlanoCompras", "frmPlanoCompras2"})
            for (ChildWindow *j : WindowRegistry::loaded(QString::fromLatin1(forma)))
                delete j;
        office::PlanSession::instance().clear();
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"));
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        Relogio::DefineAgora(std::nullopt);
        orcamento.reset();
        std::tie(PastaControlo, PastaObras, ObraActual) = m_antes;
    }

public:
    // The plan as its file holds it now, through a reader of its own.
    std::unique_ptr<office::ProjectPlan> lido() const
    {
        auto p = std::make_unique<office::ProjectPlan>();
        EXPECT_EQ(p->open(caminho), office::PlanOpen::Opened);
        return p;
    }
    // Field 0 is Betão's name, field 1 its notes.
    QString guardado(int campo) const
    {
        const std::unique_ptr<office::ProjectPlan> p = lido();
        return campo ? p->resourceText(kCompraBetao, office::ResourceField::Observation) : p->resourceNameOf(kCompraBetao);
    }
    void elimina() const
    {
        // Works on a copy read from the file and saves it, so open windows keep the purchase they
        // had read.
        const std::unique_ptr<office::ProjectPlan> p = lido();
        ASSERT_TRUE(p->removeResource(kCompraBetao));
        ASSERT_TRUE(p->save());
    }
    int compras() const { return int(lido()->resources().size()); }

    QString caminho;
    AnfitriaoPlanoDuasJanelas anfitriao;

private:
    TempDir pasta;
    std::unique_ptr<FixtureOrcamento> orcamento;
    std::tuple<QString, QString, QString> m_antes;
};

// The purchase editor's box of a field, typed and left as the user does.
void escreveNoEditor(frmControleComprasEditar &e, int campo, const QString &texto)
{
    QLineEdit *caixa = campo ? e.Text2 : e.Text1;
    // Setting the text hands nothing over; the change leaves the editor when the box loses the
    // focus, so the matching handler is called next.
    caixa->setText(texto);
    if (campo)
        e.Text2_LostFocus();
    else
        e.Text1_LostFocus();
}

// The grid row of a purchase plan that shows Betão; -1 when none.
int linhaBetao(const frmPlanoComprasBase &j)
{
    for (int r = 1; r < j.MSFG2->Rows(); ++r)
        if (const planocompras::LinhaPlanoCompras *l = j.LinhaModelo(r); l && l->tipo == planocompras::TipoLinha::Compra && l->uid == kCompraBetao)
            return r;
    return -1;
}

std::vector<EditorCompras> editoresCompras()
{
    using F = DuasJanelasCompras;
    // What concerns the plan file is the same for the three windows, so they start as copies of
    // this one and add how each is opened, typed in and read.
    EditorCompras base;
    base.guarda = [](F &) {};
    base.guardado = [](F &f, int campo) { return f.guardado(campo); };
    base.elimina = [](F &f) { f.elimina(); };
    base.registos = [](F &f) { return f.compras(); };
    base.textos(frmControleComprasEditar::CamposCompra().front().rotulo, QStringLiteral("Betão pronto"), QStringLiteral("Betão C25"), QStringLiteral("entrega às 8h"));

    // The site dashboard: a double click on the purchase runs its editor modally, and the
    // dashboard writes what the editor collected once it closes.
    EditorCompras painel = base;
    painel.forma = QStringLiteral("frmControleCompras");
    painel.abre = [](F &) {
        auto *d = new frmControleCompras;
        d->CODIGOOBRA = QStringLiteral("OB123");
        // The dashboard takes the plan's path relative to the works folder, while the two plan
        // windows below are given the full path.
        d->link = QStringLiteral("G1/OB123/plano.xml");
        d->Form_Load();
        return std::shared_ptr<QObject>(d);
    };
    painel.escreve = [](F &, QObject &o, int campo, const QString &texto) {
        auto &d = static_cast<frmControleCompras &>(o);
        // Column 10 carries the purchase's uid, so the row is found whatever its name has become.
        const int r = linhaCom(*d.MSFG, 10, QString::number(kCompraBetao));
        ASSERT_GT(r, 0);
        d.MSFG->select(r, 1, r, 1);
        // The driver is installed before the double click, because the click does not return until
        // the modal editor has closed. The cast by reference throws if some other dialog is opened
        // instead.
        scriptedHost().driveModals([campo, texto](QWidget &w) {
            escreveNoEditor(dynamic_cast<frmControleComprasEditar &>(w), campo, texto);
            return 0;
        });
        d.MSFG_DblClick();
        // Removed at once, so that a later dialog is not typed into by accident.
        scriptedHost().driveModals({});
    };
    // The dashboard shows the purchase's name; its notes only in the editor.
    painel.mostrado = [](F &, QObject &o, int) {
        auto &d = static_cast<frmControleCompras &>(o);
        return d.MSFG->TextMatrix(linhaCom(*d.MSFG, 10, QString::number(kCompraBetao)), 1);
    };
    // The dashboard calls the field by another caption than the editors, so the label copied from
    // base is replaced.
    painel.rotulo = Linguagens2::Traduz(370);

    // The first purchase plan: the purchase selected fills the editor beside it, which hands each
    // change over to the plan window at once.
    EditorCompras plano = base;
    plano.forma = QStringLiteral("frmPlanoCompras");
    plano.abre = [](F &f) {
        // The shared_ptr owns the window from here on, and its destruction takes the window away
        // before TearDown looks for any still loaded.
        std::shared_ptr<frmPlanoCompras> j(frmPlanoCompras::Abre());
        j->link = f.caminho;
        // The tab is chosen before the plan is loaded, so that the load finds it already current.
        j->TabStrip1->setCurrentIndex(1);
        j->CarregaPlanoCompras();
        return std::static_pointer_cast<QObject>(j);
    };
    // Finds the editor by name in the registry at each use. Both plan windows work with the one
    // editor found there, unlike the second purchase plan, where each window has its own.
    const auto editorDoPlano = [] {
        return qobject_cast<frmControleComprasEditar *>(WindowRegistry::find(QStringLiteral("frmControleComprasEditar")));
    };
    plano.escreve = [editorDoPlano](F &f, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<frmPlanoCompras &>(o);
        const int r = linhaBetao(j);
        ASSERT_GT(r, 0);
        j.MSFG2->select(r, 1, r, 1);
        j.EditarCompra();
        frmControleComprasEditar *e = editorDoPlano();
        ASSERT_NE(e, nullptr);
        // Comes after EditarCompra has filled the editor and before the typing. The editor is
        // shared, so without this the change would go to the window driven last.
        f.anfitriao.janela = &j;
        e->DefineAnfitriao(&f.anfitriao);
        escreveNoEditor(*e, campo, texto);
    };
    // What the editor shows, the plan window's last purchase.
    plano.mostrado = [editorDoPlano](F &, QObject &, int campo) {
        frmControleComprasEditar *e = editorDoPlano();
        // Without an editor open there is nothing on show, and the empty text makes the comparison
        // fail instead of using a null pointer.
        return e ? (campo ? e->Text2 : e->Text1)->text() : QString();
    };

    // The second purchase plan, the editor a panel of its own window.
    EditorCompras plano2 = base;
    plano2.forma = QStringLiteral("frmPlanoCompras2");
    plano2.abre = [](F &f) {
        std::shared_ptr<frmPlanoCompras2> j(frmPlanoCompras2::Abre());
        // Abre may give no window; an empty pointer is returned before anything is set on it.
        if (!j)
            return std::shared_ptr<QObject>();
        j->link = f.caminho;
        j->PreparaECarregaPlano();
        return std::static_pointer_cast<QObject>(j);
    };
    plano2.escreve = [](F &, QObject &o, int campo, const QString &texto) {
        auto &j = static_cast<frmPlanoCompras2 &>(o);
        const int r = linhaBetao(j);
        ASSERT_GT(r, 0);
        j.MSFG2->select(r, 1, r, 1);
        j.EditarCompra();
        // The panel belongs to this window, so it needs no host to be set and keeps its own
        // reading of the purchase.
        escreveNoEditor(*j.Painel, campo, texto);
    };
    plano2.mostrado = [](F &, QObject &o, int campo) {
        const auto &j = static_cast<frmPlanoCompras2 &>(o);
        return (campo ? j.Painel->Text2 : j.Painel->Text1)->text();
    };
    return {painel, plano, plano2};
}

DUAS_JANELAS_TESTES(DuasJanelasCompras, editoresCompras);


// A purchase with a folder of its own, renamed from two windows: the folder follows only a name
// the plan stores, and is put back when the plan refuses the change that renamed it.
class PastaCompraDuasJanelas : public DuasJanelasCompras
{
};

// The derived class gives this test a suite of its own, run once with TEST_F. That works because
// the fixture's SetUp and TearDown do not ask for the test's parameter.
TEST_F(PastaCompraDuasJanelas, APurchasesFolderFollowsOnlyTheNameThePlanStores)
{
    const QString fornecimentos = PastaObras + QStringLiteral("G1/OB123/2.fornecimentos/");
    // A purchase's folder is its number, a dash and its name, so renaming the purchase to "Betão
    // pronto" should give "1-Betão pronto".
    ASSERT_TRUE(QDir().mkpath(fornecimentos + QStringLiteral("1-Betão")));
    const std::vector<EditorCompras> tabela = editoresCompras();
    const EditorCompras plano2 = editorDaForma(tabela, QStringLiteral("frmPlanoCompras2"));
    const EditorCompras painel = editorDaForma(tabela, QStringLiteral("frmControleCompras"));
    const auto pastas = [&] { return QDir(fornecimentos).entryList(QDir::Dirs | QDir::NoDotAndDotDot); };

    // Two plan windows read "Betão": the first renames it and its folder; the second's rename is
    // refused, says nothing of a saved purchase, and leaves the folder as the first named it.
    std::shared_ptr<QObject> um = plano2.abre(*this), dois = plano2.abre(*this);
    // The first rename goes through without a question, and the folder follows it. The window in
    // dois still holds the old name and does not yet know of the change.
    plano2.escreve(*this, *um, 0, QStringLiteral("Betão pronto"));
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
    EXPECT_EQ(pastas(), QStringList{QStringLiteral("1-Betão pronto")});
    // The message is announced before the step that causes it. It has to name the field and the
    // value now in the plan, "Betão pronto", and not the one refused.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(plano2.rotulo, QStringLiteral("Betão pronto")));
    plano2.escreve(*this, *dois, 0, QStringLiteral("Betão C25"));
    // Drained means that the announced message did appear; a refusal without a word would fail
    // here.
    EXPECT_TRUE(scriptedHost().drained()) << perguntasFeitas();
    EXPECT_EQ(pastas(), QStringList{QStringLiteral("1-Betão pronto")});
    // Clears the host's record, so that the checks of the second part see only their own messages.
    scriptedHost().reset();

    // The dashboard renames the purchase and leaves its folder; a plan window that read the name
    // before renames the folder for its own change, which the plan refuses: the folder is put back.
    std::shared_ptr<QObject> tres = plano2.abre(*this), quatro = painel.abre(*this);
    // From here the plan and the disk differ on purpose: the plan says "Betão B30" while the
    // folder is still "1-Betão pronto".
    painel.escreve(*this, *quatro, 0, QStringLiteral("Betão B30"));
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(plano2.rotulo, QStringLiteral("Betão B30")));
    // The window in tres read "Betão pronto", which matches the folder, so it can rename it to
    // "1-Betão C25" for its change. The plan holds "Betão B30" and refuses, and the folder has to
    // go back to "1-Betão pronto".
    plano2.escreve(*this, *tres, 0, QStringLiteral("Betão C25"));
    EXPECT_TRUE(scriptedHost().drained()) << perguntasFeitas();
    // Both sides are checked, since either could be wrong alone: the plan keeps the dashboard's
    // name, and the folder has the name it had before the refused change.
    EXPECT_EQ(guardado(0), QStringLiteral("Betão B30"));
    EXPECT_EQ(pastas(), QStringList{QStringLiteral("1-Betão pronto")});
    scriptedHost().reset();
}

} // namespace
