/*
 * Exercises the creation and upkeep of the cost-control database against EsquemaControloCustos,
 * the description that both are measured by. A typical test damages a file made by the creator,
 * through altera, runs the upkeep, then checks three things: the report it returns, the messages
 * it gives and the file left on disk. BaseControlo does the work and returns its messages, while
 * AvisosControlo stands for the window that shows them and asks the questions, so tests choose
 * their entry point by which half they examine. Expected messages are handed over before the run,
 * because the scripted host answers while the call is still going on.
 */
#include "costcontrol/FixtureControlo.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

using BaseControlo::Motivo;
using EsquemaControloCustos::Dono;
using EsquemaControloCustos::Linha;
using EsquemaControloCustos::Tipo;

namespace {

// Several index steps log this same text, so it tells that an index step ran but not which one;
// the table comparison after each case settles that.
const QString kIndices = QStringLiteral("Foram criados indices em BREVANTIX.CCUSTOS");

// Expected texts come from the numbered catalogue, placeholders included; callers fill them with
// arg in the order the message takes them.
QString texto(int numero)
{
    return Linguagens2::Traduz(numero);
}

// Picks the names out of the description by owner. Rows that describe added fields or indexes, and
// tables of the side databases, fall out through the tipo and base tests.
QStringList tabelasDaDescricao(Dono dono)
{
    QStringList t;
    for (const Linha &l : EsquemaControloCustos::Linhas())
        if (l.tipo == Tipo::Tabela && l.base == EsquemaControloCustos::Base::Controlo && l.dono == dono)
            t << l.tabela;
    return t;
}

} // namespace

class BaseControloTest : public FixtureControlo
{
protected:
    // Every table the creator makes stands as the description has it today, however it got there.
    void esperaActual()
    {
        // Read-only, so the check cannot itself complete or alter the file it is judging.
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        // Dono::Declarada is left out on purpose: the creator does not make those tables, and the
        // first test below asserts that they are absent.
        for (const Dono dono : {Dono::Nucleo, Dono::Propria})
            for (const QString &t : tabelasDaDescricao(dono)) {
                const std::optional<db::TableDef> def = base.tableDef(t);
                // A fatal assertion leaves only this function, not the test that called it, so a
                // missing table ends the comparison here while the caller carries on.
                ASSERT_TRUE(def) << t.toStdString();
                EXPECT_EQ(forma(*def), forma(EsquemaControloCustos::TabelaActual(t))) << t.toStdString();
            }
    }
};

TEST_F(BaseControloTest, TheCreatorsFileHoldsEveryTableAndTheUpkeepOnlyReadsIt)
{
    esperaActual();
    {
        // The block keeps this connection short: it is closed before the file's bytes are taken
        // and the upkeep opens the file for itself.
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        for (const QString &t : tabelasDaDescricao(Dono::Declarada))
            EXPECT_FALSE(base.hasTable(t)) << t.toStdString() << " is made and filled once by its own area";

        // What the Parts spell out, field by field.
        const struct
        {
            const char *tabela;
            const char *campo;
            db::FieldType tipo;
            // Only Text carries a length here, such as 20 for Conferencias.ID; the Memo, Boolean,
            // number and date rows expect an effective size of 0.
            int tamanho;
        } campos[] = {
            {"Conferencias", "ID", db::FieldType::Text, 20},     {"Conferencias", "tipodoc", db::FieldType::Text, 2},
            {"Conferencias", "observacoes", db::FieldType::Text, 250}, {"Obras", "Estado", db::FieldType::Boolean, 0},
            {"Obras", "controleplaneamento", db::FieldType::Boolean, 0}, {"Obras", "ref", db::FieldType::Long, 0},
            {"Obras", "prazo", db::FieldType::Long, 0},          {"Obras", "valoradjudicacao", db::FieldType::Double, 0},
            {"Obras", "rp3", db::FieldType::Text, 255},          {"Obras", "CustosIndiretos", db::FieldType::Text, 255},
            {"Obras", "retencaoobraemcurso", db::FieldType::Double, 0}, {"Obras", "rececaoprovisoria", db::FieldType::Date, 0},
            {"ObrasMensal", "custosALOJPUnitario", db::FieldType::Double, 0}, {"Encomendas", "data", db::FieldType::Date, 0},
            {"PlanoSemanaB", "Data", db::FieldType::Text, 255},  {"PlanoSemanasA", "Data", db::FieldType::Text, 255},
            {"registosatrasos", "Data", db::FieldType::Text, 255}, {"registosatrasos", "nomedecomprasatrasadas", db::FieldType::Memo, 0},
            {"FaturacaoMensal", "FaturacaoMensal", db::FieldType::Double, 0}, {"AcoesObras", "Data", db::FieldType::Date, 0},
        };
        for (const auto &c : campos) {
            const db::TableDef def = *base.tableDef(QString::fromLatin1(c.tabela));
            const db::FieldDef *f = def.field(QString::fromLatin1(c.campo));
            ASSERT_TRUE(f) << c.tabela << "." << c.campo;
            EXPECT_EQ(f->type, c.tipo) << c.tabela << "." << c.campo;
            EXPECT_EQ(f->effectiveSize(), c.tamanho) << c.tabela << "." << c.campo;
        }
        // Asked for in lower case although the list above writes Conferencias: table names must be
        // found whatever their case.
        const db::TableDef conferencias = *base.tableDef(QStringLiteral("conferencias"));
        ASSERT_TRUE(conferencias.index(QStringLiteral("ID")));
        EXPECT_TRUE(conferencias.index(QStringLiteral("ID"))->primary);
        ASSERT_TRUE(conferencias.index(QStringLiteral("ConferenciasIndex")));
        EXPECT_FALSE(conferencias.index(QStringLiteral("ConferenciasIndex"))->unique);
        // These counts catch a field added to or lost from the description, which comparing the
        // file with that same description would let through.
        EXPECT_EQ(base.tableDef(QStringLiteral("correcaoclientes"))->fields.size(), 6u);
        // The first form and the fields the two task windows add.
        EXPECT_EQ(base.tableDef(QStringLiteral("AcoesObras"))->fields.size(), 14u);
        EXPECT_EQ(base.tableDef(QStringLiteral("Objetivos"))->fields.size(), 9u);
    }

    // Taken once the file is closed and before any upkeep, for the main file and both side files,
    // since a run looks at all three.
    const QByteArray antes = bytes(caminho()), configurAntes = bytes(configuracao()), avalAntes = bytes(avaliacao());
    // The second pass shows that the report does not depend on the first: the same refusals come
    // back and still nothing is added.
    for (int vez = 0; vez < 2; ++vez) {
        const BaseControlo::Relatorio r = actualiza();
        EXPECT_TRUE(r.abre);
        EXPECT_TRUE(r.acrescentados.isEmpty());
        // An index or field whose table belongs to another area is passed over and reported while
        // that table is absent. It is no failure, so abre stays true.
        EXPECT_TRUE(r.ignorado(QStringLiteral("faturas.FaturasIndex"), Motivo::TabelaDeOutraArea));
        EXPECT_TRUE(r.ignorado(QStringLiteral("Fornecedores.especialidades"), Motivo::TabelaDeOutraArea));
        // The supplier register's rows wait for the supplier table as well.
        EXPECT_TRUE(r.ignorado(QStringLiteral("fornecedores.nomefornecedoresIDX"), Motivo::TabelaDeOutraArea));
        // Fields that one step adds together make one entry, their names joined by a comma and a
        // space, so this pair counts once in the total below.
        EXPECT_TRUE(r.ignorado(QStringLiteral("fornecedores.excluida, encerrada"), Motivo::TabelaDeOutraArea));
        // And the commercial ledger's fields and indexes for its own tables.
        EXPECT_TRUE(r.ignorado(QStringLiteral("Fornecedores.alvara, alvara_tipo"), Motivo::TabelaDeOutraArea));
        EXPECT_TRUE(r.ignorado(QStringLiteral("Faturas.FaturasDocumento"), Motivo::TabelaDeOutraArea));
        EXPECT_TRUE(r.ignorado(QStringLiteral("ListaPagamentos.ListaPagamentosDocumento"), Motivo::TabelaDeOutraArea));
        // And the supplier selector's notes field, and the index client documents are found by.
        EXPECT_TRUE(r.ignorado(QStringLiteral("Fornecedores.Observacoes"), Motivo::TabelaDeOutraArea));
        EXPECT_TRUE(r.ignorado(QStringLiteral("FaturasClientes.FaturasClientesDocumento"), Motivo::TabelaDeOutraArea));
        // Nine entries are named above and the total is ten. A new step that waits for another
        // area's table raises this number.
        EXPECT_EQ(r.ignorados.size(), 10u);
    }
    // Stricter than comparing tables: a write that left every definition the same would still show
    // up as changed bytes.
    EXPECT_EQ(bytes(caminho()), antes);
    EXPECT_EQ(bytes(configuracao()), configurAntes);
    EXPECT_EQ(bytes(avaliacao()), avalAntes);

    // The creator refuses a path where a file already stands, so it cannot replace a firm's data;
    // the next line gives it a folder this test never makes.
    EXPECT_THROW(BaseControlo::CriaBaseControlo(caminho()), db::DbError);
    EXPECT_THROW(BaseControlo::CriaBaseControlo(pasta + QStringLiteral("nada/BREVANTIX.CCUSTOS")), db::DbError);
}

TEST_F(BaseControloTest, EachMissingObjectIsAddedWholeInItsStepWithItsOwnMessage)
{
    // The list is captured by value because the returned function runs later, from the case loop,
    // when this lambda's own parameter no longer exists.
    const auto semTabelas = [](QStringList tabelas) {
        return [tabelas](db::Database &b) {
            for (const QString &t : tabelas)
                b.dropTable(t);
        };
    };
    const struct
    {
        const char *caso;
        std::function<void(db::Database &)> altera;
        // Messages that must be among those logged; the loop does not assert that there are no
        // others.
        QStringList mensagens; // what the upkeep logs
    } casos[] = {
        {"ConferenciasIndex",
         [](db::Database &b) { b.dropIndex(QStringLiteral("conferencias"), QStringLiteral("ConferenciasIndex")); },
         {kIndices}},
        {"FornIndex and FaturasIndex",
         [](db::Database &b) {
             b.dropIndex(QStringLiteral("fornecimentos"), QStringLiteral("FornIndex"));
             // Faturas is not in the creator's file, so it is made here to give FaturasIndex a
             // table to stand on. The next case leaves it out and expects the message for
             // FornIndex alone.
             criaDeclarada(b, QStringLiteral("Faturas"));
         },
         {kIndices, kIndices}},
        {"FornIndex, Faturas absent",
         [](db::Database &b) { b.dropIndex(QStringLiteral("fornecimentos"), QStringLiteral("FornIndex")); },
         {kIndices}},
        {"obras with rp1 alone",
         [](db::Database &b) { semCampos(b, QStringLiteral("obras"), {QStringLiteral("rp2"), QStringLiteral("rp3")}); },
         {QStringLiteral("Foram criados novos campos rp1, rp2, rp3")}},
        {"registosatrasos",
         semTabelas({QStringLiteral("registosatrasos")}),
         {QStringLiteral("Foi criada a tabela RegistosAtrasos"),
          QStringLiteral("Foram criados novos campor DESVIOAOPLANOATUAL e DESVIOMEDIODOPLANOBASEAOPLANOATUAL"),
          QStringLiteral("Foram criados novos campos diasparaterminarprazo"),
          QStringLiteral("Foram criados novos campos nomedecomprasatrasadas"),
          QStringLiteral("Foram criados novos campos nomedepreparacoesatrasadas"),
          QStringLiteral("Foram criados novos campos datadeatualizacao"),
          QStringLiteral("Foram criados novos campos totalpercentagem"), QStringLiteral("Foi criado novo campo atrasocompras"),
          QStringLiteral("Foram criados novos campos desvioaoplanobase e atrasoconsultascompras")}},
        {"FaturacaoMensal, looked for at step 3 and made at step 20",
         semTabelas({QStringLiteral("FaturacaoMensal")}),
         {QStringLiteral("Foi criada a tabela FaturacaoMensal"), QStringLiteral("Foi criado o campo custosmensal")}},
        {"both plan tables",
         semTabelas({QStringLiteral("PlanoSemanasA"), QStringLiteral("PlanoSemanaB")}),
         {QStringLiteral("Foi criada a tabela Planos Semanais"), kIndices, QStringLiteral("Foi criada a tabela Planos Semanais"),
          kIndices, QStringLiteral("Foram criados novos campos PPC e PPCObs"),
          // the look-ahead import's mark, with the message the purchase plan gives when it adds it
          QStringLiteral("Foi criado o novo campo importado"),
          // the review's marks follow, each table's set with its own message
          QStringLiteral("Foram criados novos campos de controle"),
          QStringLiteral("Foram criados novos campos de controle no plano de 8 semanas")}},
        {"tables and fields no step names, after the steps",
         [](db::Database &b) {
             for (const char *t : {"AcoesObras", "Objetivos", "okrmetas", "correcaoclientes", "Especialidades", "adiantamentos"})
                 b.dropTable(QString::fromLatin1(t));
             // ObrasMensal stays and loses only fields, which tries the fields as well as the
             // whole tables. Grouping shows in the messages: custosmo and custosindiretos share
             // one, custoseq has its own.
             semCampos(b, QStringLiteral("ObrasMensal"),
                       {QStringLiteral("custosmo"), QStringLiteral("custosindiretos"), QStringLiteral("custoseq"),
                        QStringLiteral("classqualidade")});
             semCampos(b, QStringLiteral("Obras"), {QStringLiteral("localidade")});
         },
         {QStringLiteral("Foi criada a tabela AD"), QStringLiteral("Foi criado o campo anulada"),
          QStringLiteral("Foim criado novos campo ClassQualidade"), QStringLiteral("Foi criada a tabela Especialidades"),
          QStringLiteral("Foi criada a tabela CorrecaoClientes"), QStringLiteral("Foi criada a tabela Ações"),
          QStringLiteral("Foi criada a tabela Objetivos"), QStringLiteral("Foi criada a tabela OKRmetas"),
          QStringLiteral("Foram criados novos campos custosmo e custosindiretos"), QStringLiteral("Foram criados novos campos custoseq"),
          QStringLiteral("Foi criado novo campo localidade"), QStringLiteral("Foi criados novos campos na tabela acoesobras"),
          QStringLiteral("Foi criado novo campo FornecedorDeMaoDeObra em especialidades")}},
        {"the guarantees",
         [](db::Database &b) {
             for (const char *t : {"garantias", "garantiasanos", "garantiasentidades"})
                 b.dropTable(QString::fromLatin1(t));
             // The expected messages speak only of guarantee fields in general, so it is
             // esperaActual that proves each of these seven is back.
             semCampos(b, QStringLiteral("Obras"),
                       {QStringLiteral("naotemgarantiaativa"), QStringLiteral("aguardavistoria"), QStringLiteral("aguardareducao"),
                        QStringLiteral("rececaoprovisoria"), QStringLiteral("obracriadamanualmente"),
                        QStringLiteral("garantiasOBS"), QStringLiteral("retencaoobraemcurso")});
         },
         {QStringLiteral("Foi criada a tabela garantiaentidades"), QStringLiteral("Foi criada a tabela garantiasanos"),
          QStringLiteral("Foi criada a tabela garantias"), QStringLiteral("Foram criados novos campos de garantia"),
          QStringLiteral("Foram criados novos campos de garantia")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a newly made file, so what one case removed cannot hide or cause a
        // message in the next.
        recria();
        altera(c.altera);
        // Has to exist before the upkeep runs, since it holds what is logged during its lifetime.
        const RegistoCapturado registo;
        const BaseControlo::Relatorio r = actualiza();
        for (const QString &m : c.mensagens)
            EXPECT_TRUE(registo.contem(m)) << "logged: " << m.toStdString();
        EXPECT_TRUE(r.abre);
        EXPECT_FALSE(r.acrescentados.isEmpty());
        // Whatever was missing and whichever steps ran, the file must end in the one form the
        // description gives today.
        esperaActual();
        // Run again on the file just completed, with no message expected this time.
        actualiza();
    }

    // The tables the upkeep made stand in their first form and take "" only where they say so.
    db::Database base = db::Database::open(caminho());
    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Especialidades (Grupo, Especialidade) VALUES (?, ?)"), {QString(), QString()});
    EXPECT_THROW(base.execute(fixtureDoor(), QStringLiteral("INSERT INTO okrmetas (meta, valor) VALUES (?, ?)"), {QString(), 1.0}), db::DbError);
}

TEST_F(BaseControloTest, OrderDatesComeFromTheTypedDateAndNeverFromToday)
{
    altera([](db::Database &b) {
        // With the field gone, the upkeep has to add it and fill it from the text typed in ne8.
        semCampos(b, QStringLiteral("Encomendas"), {QStringLiteral("data")});
        // The apostrophe in the work's code would break a statement that pasted the row's values
        // into its SQL instead of binding them.
        for (const char *ne8 : {"05/03/2024", "", "sem data", "7/3/2024", "31/02/2024"})
            b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Encomendas (obra, ne8) VALUES (?, ?)"), {QStringLiteral("O'C"), QString::fromLatin1(ne8)});
        // A row with no ne8 at all, as distinct from the empty text above.
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Encomendas (obra) VALUES (?)"), {QStringLiteral("O'C")});
    });
    actualiza({});

    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // ID is left to the engine in the inserts, so ordering by it gives the rows back in the order
    // they were written, matching the list below.
    db::Recordset notas = base.openRecordset(QStringLiteral("SELECT data FROM Encomendas ORDER BY ID"));
    // Day comes before month: 05/03/2024 gives 5 March, and 7/3/2024 is read without leading
    // zeros. Empty text, words, 31 February and a null ne8 each leave the date null; today's date
    // is not put in their place.
    const std::vector<db::Value> esperadas = {db::Value(QDate(2024, 3, 5)), {}, {}, db::Value(QDate(2024, 3, 7)), {}, {}};
    for (const db::Value &esperada : esperadas) {
        ASSERT_FALSE(notas.eof());
        // Null is compared first, and the date only where one is expected; taking date() leaves
        // any time of day out of it.
        EXPECT_EQ(notas.value(0).isNull(), esperada.isNull());
        if (!esperada.isNull()) {
            EXPECT_EQ(notas.value(0).toDate().date(), esperada.toDate().date());
        }
        notas.moveNext();
    }
}

TEST_F(BaseControloTest, AFileAnotherProgramHoldsInAWriteAheadLogOpensReadOnlyAndSaysSo)
{
    // Kept open across the first upkeep on purpose: SQLite cannot take a file out of write-ahead
    // mode while another connection is using it.
    db::Database outro = db::Database::open(caminho());
    outro.executeScript(fixtureDoor(), QStringLiteral("PRAGMA journal_mode = WAL"));
    // A read makes this connection really use the file in its new mode before the upkeep tries to
    // open it.
    outro.scalar(QStringLiteral("SELECT COUNT(*) FROM obras"));
    // The user is told, yet abre is true: a file that can only be read still opens the area.
    EXPECT_TRUE(actualiza({texto(7405).arg(QDir::toNativeSeparators(caminho()))}).abre);
    outro.close();
    // With the other connection closed the same call expects no message.
    EXPECT_TRUE(actualiza().abre);
}

// Each refusal of the file is told in its own words: a text too long names its field.
TEST_F(BaseControloTest, AFailureIsToldByItsCause)
{
    const struct
    {
        db::ErrorCode codigo;
        // The error's detail becomes part of the message: rp3 fills the field's place in text
        // 7503, and Obras follows the file's path in text 6195. Duplicate has no detail here and
        // gets the general text.
        const char *detalhe;
        QString mensagem;
    } casos[] = {
        {db::ErrorCode::TextTooLong, "rp3", texto(7503).arg(QStringLiteral("rp3"))},
        {db::ErrorCode::NoSuchTable, "Obras", texto(6195).arg(QDir::toNativeSeparators(caminho()), QStringLiteral("Obras"))},
        {db::ErrorCode::Duplicate, "", MsgOperacaoFalhou},
    };
    for (const auto &c : casos) {
        // Queued before the call, because the message is shown inside AvisaFalha; drained()
        // afterwards proves that it was.
        scriptedHost().expectMessage(MsgAnswer::Ok, c.mensagem);
        BaseControlo::AvisaFalha(db::DbError(c.codigo, QStringLiteral("refused"), QString::fromLatin1(c.detalhe)), caminho());
        EXPECT_TRUE(scriptedHost().drained()) << c.detalhe;
    }
}

TEST_F(BaseControloTest, AMissingCoreTableOrAReadOnlyFileIsLeftAsItWas)
{
    altera([](db::Database &b) {
        b.dropTable(QStringLiteral("Obras"));
        // A second lack the upkeep could normally make good. The unchanged bytes below prove that
        // a missing core table stops the run before anything is added.
        b.dropIndex(QStringLiteral("conferencias"), QStringLiteral("ConferenciasIndex"));
    });
    QByteArray antes = bytes(caminho());
    BaseControlo::Relatorio r = actualiza({texto(6103).arg(QStringLiteral("BREVANTIX.CCUSTOS"), QStringLiteral("Obras"))});
    EXPECT_FALSE(r.abre);
    EXPECT_TRUE(r.ignorado(QStringLiteral("Obras"), Motivo::TabelaBaseEmFalta));
    EXPECT_TRUE(r.acrescentados.isEmpty());
    EXPECT_EQ(bytes(caminho()), antes);

    recria();
    altera([](db::Database &b) {
        b.dropIndex(QStringLiteral("conferencias"), QStringLiteral("ConferenciasIndex"));
        b.dropTable(QStringLiteral("registosatrasos"));
        semCampos(b, QStringLiteral("obras"), {QStringLiteral("rp2"), QStringLiteral("rp3")});
    });
    // The side file is made with one of its two fields, so the read-only notice must cover a lack
    // in each file.
    criaAvaliacao({QStringLiteral("atrasonacompra")});
    ASSERT_TRUE(QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::setPermissions(avaliacao(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    antes = bytes(caminho());
    const QByteArray avalAntes = bytes(avaliacao());
    // No text is given, as the message lists everything missing; its parts are looked for one by
    // one below.
    scriptedHost().expectMessage(MsgAnswer::Ok);
    r = AvisosControlo::ActualizaBaseControlo(pasta);
    ASSERT_EQ(mensagensVistas().size(), 1);
    const QString mensagem = mensagensVistas().front();
    // Indexes and fields are named with their table, a missing table by its name alone, and lacks
    // in the side file carry that file's name in front.
    for (const char *falta : {"Conferencias.ConferenciasIndex", "registosatrasos", "Obras.rp2", "Obras.rp3",
                              "carvelo.aval: Avaliacao.atrasonaexecucao"})
        EXPECT_TRUE(mensagem.contains(QString::fromLatin1(falta))) << falta << " in " << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QStringLiteral("DESVIO"))) << "a missing table is named once, not field by field";
    EXPECT_TRUE(r.abre);
    EXPECT_TRUE(r.acrescentados.isEmpty());
    EXPECT_TRUE(r.ignorado(QStringLiteral("registosatrasos"), Motivo::SoLeitura));
    // Bytes are compared as well as the report, so an attempted write that went unreported would
    // be noticed too.
    EXPECT_EQ(bytes(caminho()), antes);
    EXPECT_EQ(bytes(avaliacao()), avalAntes);
    QFile::setPermissions(avaliacao(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(BaseControloTest, SideFilesAreCompletedOrNamedOncePerSession)
{
    {
        // The block closes the connection before the upkeep opens the same side file.
        db::Database c = db::Database::open(configuracao());
        semCampos(c, QStringLiteral("configur"), {QStringLiteral("avisadadosdeobra")});
    }
    criaAvaliacao({QStringLiteral("atrasonacompra")});
    // Both side files are present but short of a field: they are completed without a message.
    BaseControlo::Relatorio r = actualiza({});
    EXPECT_TRUE(db::Database::open(configuracao()).hasField(QStringLiteral("configur"), QStringLiteral("avisadadosdeobra")));
    EXPECT_TRUE(db::Database::open(avaliacao()).hasField(QStringLiteral("Avaliacao"), QStringLiteral("atrasonaexecucao")));

    QFile::remove(avaliacao());
    // A missing side file does not stop the area from opening. It is told on this run, stays
    // silent on the next, and is not created by either.
    r = actualiza({texto(6105).arg(QStringLiteral("carvelo.aval"))});
    EXPECT_TRUE(r.abre);
    EXPECT_TRUE(r.ignorado(QStringLiteral("Avaliacao.atrasonacompra, atrasonaexecucao"), Motivo::FicheiroEmFalta));
    actualiza();
    EXPECT_FALSE(QFile::exists(avaliacao()));

    // The file is back but holds a table of another name. This notice is still told although the
    // same file's absence was told already: once per session applies to each notice, not to each
    // file.
    criaAvaliacao({}, QStringLiteral("Classificacoes"));
    actualiza({texto(6106).arg(QStringLiteral("Avaliacao"), QStringLiteral("carvelo.aval"))});
    actualiza();

    QFile::remove(configuracao());
    // The same text number as for the other side file, but with a different name in it, so it
    // counts as a new notice.
    actualiza({texto(6105).arg(QStringLiteral("carvelo.configur"))});
    actualiza();
}

TEST_F(BaseControloTest, AFailingAdditionIsUndoneNamedAndTheSequenceGoesOn)
{
    altera([](db::Database &b) {
        b.dropIndex(QStringLiteral("conferencias"), QStringLiteral("ConferenciasIndex"));
        b.dropTable(QStringLiteral("okrmetas"));
        // Something of that name the engine will not make a table over.
        b.dropTable(QStringLiteral("registosatrasos"));
        // SQLite keeps tables and views under one set of names, so creating the table fails, while
        // hasTable still answers false for a view and the upkeep therefore tries.
        b.executeScript(fixtureDoor(), QStringLiteral("CREATE VIEW registosatrasos AS SELECT 1 AS Obra"));
    });
    const BaseControlo::Relatorio r =
        actualiza({texto(6107).arg(QStringLiteral("registosatrasos"), QStringLiteral("BREVANTIX.CCUSTOS"))});
    EXPECT_TRUE(r.abre);
    EXPECT_TRUE(r.ignorado(QStringLiteral("registosatrasos"), Motivo::Falhou));
    // okrmetas is made after the steps, so its presence shows that the failure in registosatrasos
    // ended neither the steps nor what follows them.
    EXPECT_EQ(r.acrescentados, (QStringList{QStringLiteral("Conferencias.ConferenciasIndex"), QStringLiteral("okrmetas")}));
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    EXPECT_FALSE(base.hasTable(QStringLiteral("registosatrasos")));
    EXPECT_TRUE(base.integrityCheck().isEmpty());
}

TEST_F(BaseControloTest, AMissingFileIsOfferedOnlyToAUserWhoRunsTheFirm)
{
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
    // Sets the current user's Empresa value, which decides between a plain notice and the offer to
    // create. The application's configuration is closed first, so that the value is written
    // through a connection of the lambda's own.
    const auto direito = [&](const char *valor) {
        FuncoesPublicas::FechaConfiguracao();
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Empresa"), QString::fromLatin1(valor));
    };
    const QString nome = QDir::toNativeSeparators(caminho());
    QFile::remove(caminho());

    direito("0");
    // Without the right the user gets a notice and no question, and the file stays missing.
    BaseControlo::Relatorio r = actualiza({texto(6101).arg(nome)});
    EXPECT_FALSE(r.abre);
    EXPECT_FALSE(QFile::exists(caminho()));

    direito("1");
    // With the right the same absence becomes a question; answering No leaves everything as it
    // was.
    scriptedHost().expectMessage(MsgAnswer::No, texto(6100).arg(nome));
    EXPECT_FALSE(AvisosControlo::ActualizaBaseControlo(pasta).abre);
    EXPECT_FALSE(QFile::exists(caminho()));

    scriptedHost().expectMessage(MsgAnswer::Yes, texto(6100).arg(nome));
    r = AvisosControlo::ActualizaBaseControlo(pasta);
    EXPECT_TRUE(r.abre);
    EXPECT_TRUE(r.ficheiroCriado);
    FuncoesPublicas::FechaConfiguracao();
    // The two offers, No and then Yes: creating the file adds no message of its own.
    EXPECT_EQ(mensagensVistas().size(), 2);
    scriptedHost().reset();
    esperaActual();

    // A folder of nothing but spaces counts as not defined.
    r = comMensagens({QStringLiteral("A pasta da empresa não está definida.")},
                     [] { return AvisosControlo::ActualizaBaseControlo(QStringLiteral("  ")); });
    EXPECT_FALSE(r.abre);
}

// Client documents copied before their look-up index existed get it at the next upkeep, and the
// cost sheet's join then reads only the documents of each line's client, type and number.
TEST_F(BaseControloTest, TheUpkeepIndexesTheClientDocumentsOfAnOlderFile)
{
    {
        db::Database b = db::Database::open(caminho());
        const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QStringLiteral("FaturasClientes"));
        // Built from the description's table row alone, which is the first form. TabelaActual
        // would already include the index this test needs to be missing.
        b.createTable({l.tabela, l.campos, l.indices});
    }
    const BaseControlo::Relatorio r = actualiza();
    EXPECT_TRUE(r.acrescentados.contains(QStringLiteral("FaturasClientes.FaturasClientesDocumento"))) << r.acrescentados.join(u',').toStdString();
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    ASSERT_TRUE(base.tableDef(QStringLiteral("FaturasClientes"))->index(QStringLiteral("FaturasClientesDocumento")));
    // Asks SQLite how it would search instead of searching, so the file needs no rows. IS NOT
    // DISTINCT FROM lets a null tipo match a null and must still be able to use the index.
    db::Recordset plano = base.openRecordset(QStringLiteral("EXPLAIN QUERY PLAN SELECT f.ID FROM FaturasClientes AS f "
                                                            "WHERE f.cliente = ? AND f.tipo IS NOT DISTINCT FROM ? AND f.nfatura = ?"),
                                             {qint64(3), QStringLiteral("FT"), qint64(5)});
    // The query reads one table, so the first row of the plan is enough to name the index chosen.
    EXPECT_TRUE(plano.value(QStringLiteral("detail")).toText().contains(QStringLiteral("FaturasClientesDocumento")))
        << plano.value(QStringLiteral("detail")).toText().toStdString();
}

TEST_F(BaseControloTest, AWindowCompletesItsOwnSetAndAnAreaMakesItsOwnTable)
{
    altera([](db::Database &b) {
        semCampos(b, QStringLiteral("Obras"),
                  {QStringLiteral("linkproject"), QStringLiteral("mostracompras"), QStringLiteral("custosindiretos")});
        b.dropTable(QStringLiteral("garantias"));
    });
    // The caller's own connection is handed to AdicionaEmFalta, so each result can be looked at
    // through it without opening the file again.
    db::Database base = db::Database::open(caminho());
    BaseControlo::Relatorio r = comMensagens(
        {},
        [&] { return AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::FichaObra); });
    EXPECT_TRUE(r.abre);
    // The fields of Obras are the concern of this set, while garantias stays missing until its own
    // set is asked for.
    EXPECT_FALSE(base.hasTable(QStringLiteral("garantias"))) << "another window's set";

    r = comMensagens({},
                     [&] { return AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::Fornecedores); });
    // The full upkeep passes over Fornecedores as another area's table; here that area asks for
    // its own set, so the table is made whole, with its unique index.
    EXPECT_EQ(r.acrescentados, QStringList{QStringLiteral("Fornecedores")});
    EXPECT_TRUE(base.tableDef(QStringLiteral("Fornecedores"))->index(QStringLiteral("fornecedor"))->unique);
    base.dropTable(QStringLiteral("Obras"));
    // The core table is required for a single set too: without Obras the set is refused, told, and
    // garantias is not made.
    r = comMensagens({texto(6103).arg(QStringLiteral("BREVANTIX.CCUSTOS"), QStringLiteral("Obras"))},
                     [&] { return AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::Garantias); });
    EXPECT_FALSE(r.abre);
    EXPECT_FALSE(base.hasTable(QStringLiteral("garantias")));
}

// The upkeep itself asks nothing and shows nothing: it returns what the window tells, in order,
// and leaves a missing file for the window to offer.
TEST_F(BaseControloTest, TheUpkeepReturnsItsMessagesAndAsksNothingItself)
{
    altera([](db::Database &b) {
        b.dropTable(QStringLiteral("registosatrasos"));
        b.executeScript(fixtureDoor(), QStringLiteral("CREATE VIEW registosatrasos AS SELECT 1 AS Obra"));
    });
    QFile::remove(avaliacao());
    // Called on BaseControlo directly, with no window between, so a message shown during the run
    // would appear in asked().
    BaseControlo::Relatorio r = BaseControlo::ActualizaBaseControlo(pasta);
    EXPECT_TRUE(scriptedHost().asked().empty());
    EXPECT_TRUE(r.abre);
    QStringList textos;
    for (const BaseControlo::Mensagem &m : r.mensagens) {
        textos << m.texto;
        EXPECT_EQ(m.estilo, MensagensUtilizador::Aviso);
    }
    // The order matters to the window: the main file's failure comes first and the side file's
    // notice after it.
    EXPECT_EQ(textos, (QStringList{texto(6107).arg(QStringLiteral("registosatrasos"), QStringLiteral("BREVANTIX.CCUSTOS")),
                                   texto(6105).arg(QStringLiteral("carvelo.aval"))}));
    // The side file's notice is told once a session by the window, but returned at every run.
    ASSERT_EQ(r.mensagens.size(), 2u);
    // An empty umaVezPorSessao marks a message to be told every time; a filled one lets the window
    // hold it back after the first.
    EXPECT_TRUE(r.mensagens.front().umaVezPorSessao.isEmpty());
    EXPECT_FALSE(r.mensagens.back().umaVezPorSessao.isEmpty());
    // Neither cause has gone away, so both messages return: remembering what was told is left to
    // the window.
    EXPECT_EQ(BaseControlo::ActualizaBaseControlo(pasta).mensagens.size(), 2u);

    QFile::remove(caminho());
    r = BaseControlo::ActualizaBaseControlo(pasta);
    EXPECT_TRUE(scriptedHost().asked().empty());
    EXPECT_FALSE(r.abre);
    EXPECT_TRUE(r.ficheiroEmFalta);
    // The side file is still missing as well, yet nothing is said of it: without the main file the
    // report carries only ficheiroEmFalta, and the window makes the offer.
    EXPECT_TRUE(r.mensagens.empty());
    EXPECT_FALSE(QFile::exists(caminho()));
}
