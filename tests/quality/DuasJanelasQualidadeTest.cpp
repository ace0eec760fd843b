/*
 * Checks what happens when two windows edit the same quality record, for the action, complaint and
 * task editors. Each EditorQualidade is a bundle of callbacks that store a record, open a window
 * on it, type and accept, then read back the file and the box; editoresQualidade builds them for
 * the shared macro. The callbacks keep no state of their own: guarda leaves the record ids in the
 * fixture, where those that need an id find it, so guarda has to run first. A second fixture
 * covers the monthly done mark, whose form edits a choice and not a text.
 */
#include "FixtureTarefas.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "quality/JanelasQualidade.h"
#include "quality/actions/frmAcoes2.h"
#include "quality/actions/frmAcoesMelhoria2.h"
#include "quality/complaints/frmControleR1.h"
#include "quality/complaints/frmControleR2.h"
#include "quality/complaints/frmControleR3.h"
#include "quality/data/AvisosAcoes.h"
#include "quality/tasks/frmSGQTarefas2.h"
#include "quality/tasks/frmSGQTarefas3.h"
#include "quality/tasks/frmSGQTarefas4.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

class DuasJanelasQualidade;
using EditorQualidade = EditorDuasJanelas<DuasJanelasQualidade>;
using Ficheiro = EsquemaQualidade::Ficheiro;

// The quality editors with two windows on one record: the action files, the complaints and the
// task files, with the company and complaints rights granted; no notice is sent.
class DuasJanelasQualidade : public FixtureTarefas,
                             public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        // A skip in the base SetUp only returns to here and does not leave this method, so it is
        // tested before anything touches the folder.
        if (IsSkipped())
            return;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria, Ficheiro::Reclamacoes})
            EsquemaQualidade::CriaFicheiro(f, ficheiro(f));
        {
            db::Database c = db::Database::open(configuracao());
            for (const char *direito : {"Empresa", "Reclamacoes"})
                FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QString::fromLatin1(direito), QStringLiteral("1"));
        }
        FuncoesPublicas::FechaConfiguracao();
        // The replacement sender drops its arguments and reports success: an empty optional is no
        // error, where a text would be the reason of the failure.
        AvisosAcoes::DefineEnvio([](const LembretesTarefas::Conta &, const LembretesTarefas::Mensagem &) -> std::optional<QString> {
            return std::nullopt;
        });
        WindowRegistry::clear();
        registerQualityWindows();
    }

    void TearDown() override
    {
        AvisosAcoes::DefineEnvio({});
        WindowRegistry::clear();
        FixtureTarefas::TearDown();
    }

public:
    // Opens the file anew and read-only for each query, so the value comes from what a window
    // really wrote and the check itself cannot alter it.
    db::Value le(Ficheiro f, const QString &sql, const db::Params &p = {})
    {
        return db::Database::open(ficheiro(f), db::Database::Mode::ReadOnly).scalar(sql, p);
    }
    void executa(Ficheiro f, const QString &sql, const db::Params &p = {}) { db::Database::open(ficheiro(f)).execute(fixtureDoor(), sql, p); }
    int conta(Ficheiro f, const QString &tabela) { return int(le(f, QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLong()); }
    db::Value leControlo(const QString &sql) { return db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql); }
    qint64 reclamacao(const QString &ref, const QString &obra, const QDate &data)
    {
        db::Database f = db::Database::open(ficheiro(Ficheiro::Reclamacoes));
        // The leading :: picks the free insere that takes a database; the fixture base also calls
        // an insere without one, and an unqualified name could find that first.
        return ::insere(f, QStringLiteral("Rclm"), {{"obraref", ref}, {"obra", obra}, {"data", data}});
    }
    using FixtureTarefas::caminho;
    using FixtureTarefas::pasta;
    using FixtureTarefas::pessoa;
    using FixtureTarefas::tarefa;

    // Set by an editor's guarda and read by its guardado and elimina. outro is the second record,
    // used where the two fields belong to different rows; it stays 0 for the others.
    qint64 id = 0, outro = 0;
};

// A caption as the refusal names it: the label's text without its colon.
QString qualidadeRotulo(int texto)
{
    // Trimmed twice: once so that the colon is really the last character, and again for a space
    // left in front of it. "Data : " becomes "Data :", then "Data ", then "Data".
    QString r = Linguagens2::Traduz(texto).trimmed();
    if (r.endsWith(QLatin1Char(':')))
        r.chop(1);
    return r.trimmed();
}

template <class J>
std::shared_ptr<J> qualidadeMostra(std::shared_ptr<J> j)
{
    // Shown at a fixed size and given one pass of the event loop, so that work queued by show has
    // had its turn before the caller types. The same pointer is returned so that abre can end with
    // this call.
    j->resize(1024, 700);
    j->show();
    QApplication::processEvents();
    return j;
}

// Types texto into a cell of a grid window and leaves it as a click on the grid does.
template <class J>
void qualidadeCelula(J &j, int linha, int coluna, const QString &texto)
{
    // Drives the grid through key events, so the window's own handlers open and close the edit
    // box. It returns void because ASSERT_TRUE needs that; when the box does not open, the helper
    // stops there and the caller goes on to its next step.
    QApplication::setActiveWindow(&j);
    j.MSFG->select(linha, coluna, linha, coluna);
    j.MSFG->setFocus();
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(j.MSFG, &f2);
    QApplication::processEvents();
    ASSERT_TRUE(j.TXT->isVisibleTo(&j));
    j.TXT->setText(texto);
    j.TXT->setFocus();
    // The editors that use this helper make no Ok_Click call, so Return in the box is the step
    // that stores the cell.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(j.TXT, &enter);
    // Handling one event can queue others, so several passes run before the caller looks at the
    // file or the grid.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Starts at row 1, so a heading equal to texto in row 0 is not taken for a record. The first match
// wins, and -1 means no row has the text.
int qualidadeLinha(const ui::FlexGrid &g, int coluna, const QString &texto)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, coluna) == texto)
            return r;
    return -1;
}

// An action editor over one action of a file: field 0 and 1 are two of its boxes.
template <class J, class C0, class C1>
EditorQualidade qualidadeAcao(Ficheiro ficheiro, const QString &tipo, C0 J::*caixa0, C1 J::*caixa1, const char *campo0,
                              const char *campo1)
{
    using F = DuasJanelasQualidade;
    // Reads either kind of box, single-line or multi-line. Whatever is not a QLineEdit must be a
    // QPlainTextEdit, because the second cast is unchecked.
    const auto texto = [](QWidget *c) {
        if (auto *l = qobject_cast<QLineEdit *>(c))
            return l->text();
        return static_cast<QPlainTextEdit *>(c)->toPlainText();
    };
    EditorQualidade e;
    // Stores the record through the data class and keeps the Id it answers in the fixture, where
    // abre, guardado and elimina find it. The description starts as "Correção", so either of the
    // two texts typed later is a change.
    e.guarda = [ficheiro, tipo](F &f) {
        DadosAcoes::Acao a;
        a.idData = QDate(2025, 1, 2);
        a.amTipo = tipo;
        a.acDescricao = QStringLiteral("Correção");
        f.id = DadosAcoes::Acoes(f.pasta, ficheiro).Insere(a);
    };
    e.abre = [ficheiro, tipo](F &f) {
        auto j = std::make_shared<J>();
        j->NovoRegisto = false;
        j->Id = f.id;
        j->processo = QStringLiteral("PR05");
        if constexpr (std::is_same_v<J, frmAcoes2>)
            j->tipoacao = tipo;
        (void)ficheiro;
        return qualidadeMostra(j);
    };
    e.escreve = [caixa0, caixa1](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<J &>(o);
        // Both arms are cast to QWidget because the two member pointers may be of different box
        // types, which the conditional operator could not join.
        QWidget *c = campo ? static_cast<QWidget *>(j.*caixa1) : static_cast<QWidget *>(j.*caixa0);
        if (auto *l = qobject_cast<QLineEdit *>(c))
            l->setText(t);
        else
            static_cast<QPlainTextEdit *>(c)->setPlainText(t);
        j.Ok_Click();
    };
    e.guardado = [ficheiro, campo0, campo1](F &f, int campo) {
        return f.le(ficheiro, QStringLiteral("SELECT %1 FROM Acoes WHERE Id = ?").arg(QLatin1String(campo ? campo1 : campo0)), {f.id}).toText();
    };
    // The field number is ignored: what is compared on screen is field 0 alone, the one with the
    // two rival texts.
    e.mostrado = [caixa0, texto](F &, QObject &o, int) { return texto(static_cast<J &>(o).*caixa0); };
    e.elimina = [ficheiro](F &f) { DadosAcoes::Acoes(f.pasta, ficheiro).Elimina(f.id); };
    e.registos = [ficheiro](F &f) { return f.conta(ficheiro, QStringLiteral("Acoes")); };
    // texto holds two different values for field 0 and textoOutro one for field 1. The expected
    // stored and shown values are the typed ones, with no reformatting in between. forma and
    // rotulo are left to the caller, which knows the form.
    e.texto[0] = QStringLiteral("Reparar a junta");
    e.texto[1] = QStringLiteral("Refazer a junta");
    e.textoOutro = QStringLiteral("Rui");
    e.guardadoPrimeiro = e.mostradoPrimeiro = e.texto[0];
    e.guardadoOutro = e.textoOutro;
    return e;
}

// A task definition of one of the two task files: the action and the record kept.
EditorQualidade qualidadeTarefa(EsquemaQualidade::Vista vista)
{
    using F = DuasJanelasQualidade;
    EditorQualidade e;
    e.guarda = [vista](F &f) { f.id = f.tarefa(vista, QStringLiteral("PR01"), 3, QStringLiteral("Ana"), {2}); };
    e.abre = [vista](F &f) {
        auto j = std::make_shared<frmSGQTarefas2>(vista);
        j->Id = f.id;
        return qualidadeMostra(j);
    };
    e.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmSGQTarefas2 &>(o);
        // Field 1 is the record kept and field 0 the action; guardado picks the column by the same
        // rule, and the two must stay in step.
        if (campo)
            j.Registo->setText(t);
        else
            j.Acao->setPlainText(t);
        j.Ok_Click();
    };
    e.guardado = [vista](F &f, int campo) {
        return f.le(Ficheiro::Tarefas, QStringLiteral("SELECT %1 FROM %2 WHERE Id = ?")
                                           .arg(campo ? QStringLiteral("registo") : QStringLiteral("acao"), EsquemaQualidade::NomeTabela(vista)),
                    {f.id})
            .toText();
    };
    e.mostrado = [](F &, QObject &o, int) { return static_cast<frmSGQTarefas2 &>(o).Acao->toPlainText(); };
    e.elimina = [vista](F &f) { DadosTarefas::Definicoes(f.pasta, vista).Elimina(f.id); };
    e.registos = [vista](F &f) { return f.conta(Ficheiro::Tarefas, EsquemaQualidade::NomeTabela(vista)); };
    e.textos(qualidadeRotulo(9030), QStringLiteral("Rever o plano"), QStringLiteral("Arquivar o plano"), QStringLiteral("Ata"));
    return e;
}

std::vector<EditorQualidade> editoresQualidade()
{
    using F = DuasJanelasQualidade;
    std::vector<EditorQualidade> editores;

    EditorQualidade acoes = qualidadeAcao<frmAcoes2>(Ficheiro::Acoes, QStringLiteral("AC"), &frmAcoes2::Text6, &frmAcoes2::Text9,
                                                     "ac_descricao", "ac_responsavel");
    acoes.forma = QStringLiteral("frmAcoes2");
    acoes.rotulo = qualidadeRotulo(9075);
    editores.push_back(acoes);

    EditorQualidade nc = qualidadeAcao<frmAcoesMelhoria2>(Ficheiro::AcoesMelhoria, QStringLiteral("AM"), &frmAcoesMelhoria2::Text6,
                                                          &frmAcoesMelhoria2::Text9, "ac_descricao", "ac_responsavel");
    nc.forma = QStringLiteral("frmAcoesMelhoria2");
    nc.rotulo = qualidadeRotulo(9075);
    editores.push_back(nc);

    // The complaint record: the claimant and the person responsible.
    EditorQualidade registo;
    registo.forma = QStringLiteral("frmControleR3");
    registo.guarda = [](F &f) { f.id = f.reclamacao(QStringLiteral("10"), QStringLiteral("Escola"), QDate(2025, 5, 1)); };
    registo.abre = [](F &f) {
        auto j = std::make_shared<frmControleR3>();
        j->Id = f.id;
        j->obraref = QStringLiteral("10");
        return qualidadeMostra(j);
    };
    registo.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmControleR3 &>(o);
        (campo ? j.Text5 : j.Text2)->setText(t);
        j.Ok_Click();
    };
    registo.guardado = [](F &f, int campo) {
        return f.le(Ficheiro::Reclamacoes, campo ? QStringLiteral("SELECT responsavel FROM Rclm WHERE Id = ?")
                                                 : QStringLiteral("SELECT reclamante FROM Rclm WHERE Id = ?"),
                    {f.id})
            .toText();
    };
    registo.mostrado = [](F &, QObject &o, int) { return static_cast<frmControleR3 &>(o).Text2->text(); };
    registo.elimina = [](F &f) { f.executa(Ficheiro::Reclamacoes, QStringLiteral("DELETE FROM Rclm WHERE Id = ?"), {f.id}); };
    registo.registos = [](F &f) { return f.conta(Ficheiro::Reclamacoes, QStringLiteral("Rclm")); };
    registo.textos(qualidadeRotulo(8647), QStringLiteral("Ana"), QStringLiteral("Rui"), QStringLiteral("Eng. Costa"));
    editores.push_back(registo);

    // A site's complaints: the claimant of its first and of its second complaint.
    EditorQualidade lista;
    lista.forma = QStringLiteral("frmControleR2");
    lista.guarda = [](F &f) {
        f.id = f.reclamacao(QStringLiteral("10"), QStringLiteral("Escola"), QDate(2025, 5, 1));
        // One day later than the first and stored after it, so the complaint in id is expected in
        // row 1 and this one in row 2.
        f.outro = f.reclamacao(QStringLiteral("10"), QStringLiteral("Escola"), QDate(2025, 5, 2));
    };
    lista.abre = [](F &) {
        auto j = std::make_shared<frmControleR2>();
        j->obraref = QStringLiteral("10");
        j->obra = QStringLiteral("Escola");
        return qualidadeMostra(j);
    };
    lista.escreve = [](F &, QObject &o, int campo, const QString &t) {
        // Field 0 goes to row 1 and field 1 to row 2, both in the claimant column. One column of
        // two records stands for two fields, so a write to one must leave the other as it was.
        qualidadeCelula(static_cast<frmControleR2 &>(o), campo + 1, frmControleR2::ColReclamante, t);
    };
    lista.guardado = [](F &f, int campo) {
        return f.le(Ficheiro::Reclamacoes, QStringLiteral("SELECT reclamante FROM Rclm WHERE Id = ?"), {campo ? f.outro : f.id}).toText();
    };
    lista.mostrado = [](F &, QObject &o, int) { return static_cast<frmControleR2 &>(o).MSFG->TextMatrix(1, frmControleR2::ColReclamante); };
    lista.elimina = [](F &f) { f.executa(Ficheiro::Reclamacoes, QStringLiteral("DELETE FROM Rclm WHERE Id = ?"), {f.id}); };
    lista.registos = [](F &f) { return f.conta(Ficheiro::Reclamacoes, QStringLiteral("Rclm")); };
    lista.textos(Linguagens2::Traduz(8632), QStringLiteral("Ana"), QStringLiteral("Rui"), QStringLiteral("Eva"));
    editores.push_back(lista);

    // The sites in complaint: one reference a site, so the other field is another site's.
    EditorQualidade obras;
    obras.forma = QStringLiteral("frmControleR1");
    obras.guarda = [](F &f) {
        f.id = f.reclamacao(QStringLiteral("10"), QStringLiteral("Escola"), QDate(2025, 5, 1));
        f.outro = f.reclamacao(QStringLiteral("20"), QStringLiteral("Ponte"), QDate(2025, 5, 2));
    };
    obras.abre = [](F &) { return qualidadeMostra(std::make_shared<frmControleR1>()); };
    obras.escreve = [](F &, QObject &o, int campo, const QString &t) {
        auto &j = static_cast<frmControleR1 &>(o);
        // The row is looked up by site name and not by position, because the reference in ColRef
        // is the value being changed and cannot serve to find it.
        qualidadeCelula(j, qualidadeLinha(*j.MSFG, frmControleR1::ColObra, campo ? QStringLiteral("Ponte") : QStringLiteral("Escola")),
                        frmControleR1::ColRef, t);
    };
    obras.guardado = [](F &f, int campo) {
        return f.le(Ficheiro::Reclamacoes, QStringLiteral("SELECT obraref FROM Rclm WHERE Id = ?"), {campo ? f.outro : f.id}).toText();
    };
    obras.mostrado = [](F &, QObject &o, int) {
        auto &j = static_cast<frmControleR1 &>(o);
        return j.MSFG->TextMatrix(qualidadeLinha(*j.MSFG, frmControleR1::ColObra, QStringLiteral("Escola")), frmControleR1::ColRef);
    };
    obras.elimina = [](F &f) { f.executa(Ficheiro::Reclamacoes, QStringLiteral("DELETE FROM Rclm WHERE Id = ?"), {f.id}); };
    obras.registos = [](F &f) { return f.conta(Ficheiro::Reclamacoes, QStringLiteral("Rclm")); };
    // The expected caption is the column's heading plus the site's name, so a refusal tells which
    // row it is about.
    obras.textos(Linguagens2::Traduz(431) + QStringLiteral(" - Escola"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("21"));
    editores.push_back(obras);

    EditorQualidade sistema = qualidadeTarefa(EsquemaQualidade::Vista::Sistema);
    sistema.forma = QStringLiteral("frmSGQTarefas2");
    editores.push_back(sistema);
    EditorQualidade direcao = qualidadeTarefa(EsquemaQualidade::Vista::Obras);
    // The same form class as the system's, given the Obras view, but listed under another form
    // name.
    direcao.forma = QStringLiteral("frmSGQTarefas6");
    editores.push_back(direcao);

    // The people responsible for the tasks: a person's e-mail and name.
    EditorQualidade pessoas;
    pessoas.forma = QStringLiteral("frmSGQTarefas3");
    pessoas.guarda = [](F &f) { f.id = f.pessoa(QStringLiteral("ana"), QStringLiteral("Ana"), QString()); };
    pessoas.abre = [](F &) { return qualidadeMostra(std::make_shared<frmSGQTarefas3>()); };
    pessoas.escreve = [](F &, QObject &o, int campo, const QString &t) { qualidadeCelula(static_cast<frmSGQTarefas3 &>(o), 1, campo ? 2 : 3, t); };
    pessoas.guardado = [](F &f, int campo) {
        // No WHERE is needed while guarda's person is the only row of the table; elimina and
        // registos count on the same. The columns match escreve, where grid column 3 is the e-mail
        // and 2 the name.
        return f.leControlo(campo ? QStringLiteral("SELECT nome FROM responsaveis") : QStringLiteral("SELECT email FROM responsaveis")).toText();
    };
    pessoas.mostrado = [](F &, QObject &o, int) { return static_cast<frmSGQTarefas3 &>(o).MSFG->TextMatrix(1, 3); };
    pessoas.elimina = [](F &f) { db::Database::open(f.caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM responsaveis")); };
    pessoas.registos = [](F &f) { return int(f.leControlo(QStringLiteral("SELECT COUNT(*) FROM responsaveis")).toLong()); };
    pessoas.textos(Linguagens2::Traduz(9036), QStringLiteral("ana@firma.pt"), QStringLiteral("ana.silva@firma.pt"), QStringLiteral("Ana Silva"));
    editores.push_back(pessoas);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasQualidade, editoresQualidade);

// The done mark of one month, a choice of two, in the system's and the site direction's form: two
// windows marking it, and the task deleted while windows are open on it.
class DuasJanelasMarcaMes : public DuasJanelasQualidade
{
protected:
    // Mes counts from 0: a call with 1 marks February, which the test reads back as index 1 of the
    // year's marks. The fields are set before show, so the form has them when it opens.
    static std::unique_ptr<frmSGQTarefas4> abreMarca(EsquemaQualidade::Vista vista, qint64 tarefa, int ano, int mes)
    {
        auto d = std::make_unique<frmSGQTarefas4>(vista);
        d->IDTarefa = tarefa;
        d->ano = ano;
        d->Mes = mes;
        if (vista == EsquemaQualidade::Vista::Obras)
            d->estaobra = QStringLiteral("OB1");
        d->show();
        return d;
    }
    static void marcaExecutada(frmSGQTarefas4 &d)
    {
        d.Executada->setChecked(true);
        d.Ok_Click();
    }
};

// First both windows mark the same month, then the task is deleted under two others. Each view has
// its own table, so the row counts start afresh in each turn of the loop.
TEST_F(DuasJanelasMarcaMes, TwoWindowsMarkingOneMonthShareOneRowAndADeletedTasksMarkIsNotWritten)
{
    for (const EsquemaQualidade::Vista vista : {EsquemaQualidade::Vista::Sistema, EsquemaQualidade::Vista::Obras}) {
        const bool obras = vista == EsquemaQualidade::Vista::Obras;
        SCOPED_TRACE(obras ? "frmSGQTarefas8" : "frmSGQTarefas4");
        const QString tabela = EsquemaQualidade::NomeTabela(vista);
        const QString obra = obras ? QStringLiteral("OB1") : QString();
        // The qualified name is needed: the new variable tarefa already hides the method inside
        // its own initialiser. Months {2, 3} set flags 1 and 2, February and March.
        const qint64 tarefa = FixtureTarefas::tarefa(vista, QStringLiteral("PR02"), 1, QString(), {2, 3});
        {
            // Both windows are open before either saves, so the second was opened before the row
            // existed and yet must end on that same row, without a question.
            auto um = abreMarca(vista, tarefa, 2025, 1), dois = abreMarca(vista, tarefa, 2025, 1);
            marcaExecutada(*um);
            marcaExecutada(*dois);
            EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
        }
        EXPECT_EQ(conta(Ficheiro::TarefasUtil, tabela), 1);
        EXPECT_TRUE(DadosTarefas::Marcas(pasta, vista).Le(tarefa, 2025, obra)[1]);

        // Deleted while windows are open on March of a year its marks left a row in, and of one
        // with none.
        auto comLinha = abreMarca(vista, tarefa, 2025, 2), semLinha = abreMarca(vista, tarefa, 2024, 2);
        DadosTarefas::Definicoes(pasta, vista).Elimina(tarefa);
        for (frmSGQTarefas4 *d : {comLinha.get(), semLinha.get()}) {
            SCOPED_TRACE(d->ano);
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
            marcaExecutada(*d);
            EXPECT_TRUE(scriptedHost().drained()) << perguntasFeitas();
            EXPECT_FALSE(d->isVisible());
        }
        // Still 1: the row February left in 2025 outlives the definition, and the window on 2024
        // added none. Index 2 below is March, which must stay unmarked.
        EXPECT_EQ(conta(Ficheiro::TarefasUtil, tabela), 1);
        EXPECT_FALSE(DadosTarefas::Marcas(pasta, vista).Le(tarefa, 2025, obra)[2]);
        scriptedHost().reset();
    }
}

} // namespace
