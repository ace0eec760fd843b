/*
 * Tests what surrounds and stores a supply: its folder on disk, the rating given when it is
 * concluded, and its record in the control base. The folder tests build real trees in a temporary
 * directory and need no database. The record tests follow one cycle: Le or LePorId loads a
 * Registo, the test fills a Gravacao, and Grava receives both to find out what the editor changed.
 * Two connections to one file play two users, which makes the order of loads and saves part of
 * each of those tests.
 */
#include "costcontrol/FixtureControlo.h"

#include "costcontrol/data/ConclusaoFornecimento.h"
#include "costcontrol/data/Fornecimento.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/PastaObra.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>

namespace {

// An ASSERT in a helper leaves only the helper; the test goes on, marked as failed, with the path
// in the message.
void criaPasta(const QString &caminho)
{
    ASSERT_TRUE(QDir().mkpath(caminho)) << caminho.toStdString();
}

void criaFicheiro(const QString &caminho, const QByteArray &conteudo = {})
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(conteudo);
}

// An unreadable file gives "<missing>", so it cannot be mistaken for an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(PastasFornecimentoTest, TheSupplyNameOfAFolderIsWhatFollowsItsLastDash)
{
    // A name that ends in its dash gives an empty supply name, while a name with no dash gives no
    // value at all. Spaces around the dash are dropped, and in a path only the last folder counts.
    const std::pair<const char *, std::optional<const char *>> casos[] = {
        {"12 - Betão", "Betão"}, {"12-Betão", "Betão"}, {"A - B - C", "C"}, {"X-", ""},
        {"Cofragem", std::nullopt}, {"obras/2.fornecimentos/07 - Cofragem", "Cofragem"}};
    for (const auto &[pasta, esperado] : casos) {
        const std::optional<QString> nome = PastasFornecimentos::NomeDaPasta(QString::fromUtf8(pasta));
        // Has to stop the test on a mismatch, because the value is dereferenced below.
        ASSERT_EQ(nome.has_value(), esperado.has_value()) << pasta;
        if (esperado) {
            EXPECT_EQ(*nome, QString::fromUtf8(*esperado)) << pasta;
        }
    }
}

TEST(PastasFornecimentoTest, ANewFolderNameIsOnePathComponent)
{
    // Besides separators and path steps, it refuses names that end in a dot or a space, as Windows
    // does not keep those endings.
    for (const char *recusado : {"", "  ", ".", "..", "../x", "a/b", "a\\b", "x:", "a*b", "fim.", "fim ", "tab\there"})
        EXPECT_FALSE(PastasFornecimentos::NomeNovaPastaValido(QString::fromUtf8(recusado))) << recusado;
    // Dots are accepted at the start and in the middle; only the ending matters.
    for (const char *aceite : {"07 - Cofragem", "12-Betão", ".oculta", "Fase 2.1 - Aço"})
        EXPECT_TRUE(PastasFornecimentos::NomeNovaPastaValido(QString::fromUtf8(aceite))) << aceite;
}

TEST(PastasFornecimentoTest, TheSiteFolderIsFoundOneLevelDownOrTwoAndNeverInARecycleBin)
{
    TempDir raiz;
    const QString obras = raiz.path(QStringLiteral("obras"));
    // The marker at level 1 of one work, at level 2 of another, in a recycle bin for a third.
    criaPasta(obras + QStringLiteral("/Obra A"));
    criaFicheiro(obras + QStringLiteral("/Obra A/OBA.custos"));
    criaPasta(obras + QStringLiteral("/Obra B/Direção de Obra"));
    criaFicheiro(obras + QStringLiteral("/Obra B/Direção de Obra/OBB.custos"));
    criaPasta(obras + QStringLiteral("/$RECYCLE.BIN/x"));
    criaFicheiro(obras + QStringLiteral("/$RECYCLE.BIN/x/OBC.custos"));
    // The work is identified by a file named after its code with the ending .custos, and the
    // folder holding that file is the result.
    const PastaObra::LocalizacaoObra a = PastaObra::Procura(obras, QStringLiteral("OBA"));
    EXPECT_TRUE(a.PastaDaObra.endsWith(QStringLiteral("/Obra A")));
    EXPECT_EQ(a.PastaPrimeiroNivel(), a.PastaDaObra);
    // The code is given in lower case although the file is OBB.custos. With the marker two levels
    // down, the first-level folder differs from the work's folder.
    const PastaObra::LocalizacaoObra b = PastaObra::Procura(obras, QStringLiteral("obb"));
    EXPECT_TRUE(b.PastaDaObra.endsWith(QStringLiteral("Direção de Obra")));
    EXPECT_TRUE(b.PastaPrimeiroNivel().endsWith(QStringLiteral("/Obra B")));
    EXPECT_TRUE(PastaObra::Procura(obras, QStringLiteral("OBC")).PastaDaObra.isEmpty());
    // A code whose accent a file server stored decomposed is still its work's.
    const QString decomposto = QStringLiteral("AÇO").normalized(QString::NormalizationForm_D);
    criaPasta(obras + QStringLiteral("/Obra D/DO"));
    criaFicheiro(obras + QStringLiteral("/Obra D/DO/") + decomposto + QStringLiteral(".custos"));
    // The search uses the composed, lower-case code against a decomposed, upper-case file name, so
    // both differences must be evened out.
    EXPECT_FALSE(PastaObra::Procura(obras, QStringLiteral("aço")).PastaDaObra.isEmpty());
}

TEST(PastasFornecimentoTest, ASupplyIsMatchedToItsFolderAndTheTemplateFillsOnlyWhatIsMissing)
{
    TempDir raiz;
    const QString obras = raiz.path(QStringLiteral("obras"));
    const QString site = obras + QStringLiteral("/Obra 1/Direção de Obra");
    criaPasta(site + QStringLiteral("/2.fornecimentos/03 - Ferro"));
    criaPasta(site + QStringLiteral("/2.fornecimentos/07 - Cofragem"));
    criaFicheiro(site + QStringLiteral("/OB1.custos"));
    // The supply is found by the part after the dash, letter case aside, and the result carries
    // the name as the folder spells it.
    const auto achada = PastasFornecimentos::ProcuraPorNome(obras, QStringLiteral("OB1"), QStringLiteral("cofragem"));
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->nome, QStringLiteral("Cofragem"));
    EXPECT_TRUE(achada->pasta.endsWith(QStringLiteral("07 - Cofragem")));
    EXPECT_FALSE(PastasFornecimentos::ProcuraPorNome(obras, QStringLiteral("OB1"), QStringLiteral("Betão")));

    const QString modelo = raiz.path(QStringLiteral("modelo"));
    criaPasta(modelo + QStringLiteral("/Faturas"));
    criaFicheiro(modelo + QStringLiteral("/Contrato.docx"), "modelo");
    criaFicheiro(modelo + QStringLiteral("/Faturas/leia.txt"), "modelo");
    const QString destino = site + QStringLiteral("/2.fornecimentos/07 - Cofragem");
    // A file with the template's name but other content is put there before the copy, to show that
    // existing work is not overwritten.
    criaFicheiro(destino + QStringLiteral("/Contrato.docx"), "assinado");
    // An empty result means success. The call with a nonexistent template below must return
    // something to report.
    EXPECT_TRUE(PastasFornecimentos::CopiaModelo(modelo, destino).isEmpty());
    EXPECT_EQ(le(destino + QStringLiteral("/Contrato.docx")), QByteArray("assinado"));
    EXPECT_EQ(le(destino + QStringLiteral("/Faturas/leia.txt")), QByteArray("modelo"));
    EXPECT_FALSE(PastasFornecimentos::CopiaModelo(raiz.path(QStringLiteral("sem modelo")), destino).isEmpty());
}

// The two folder conditions are tested separately: the first folder has supplies but the wrong
// name, the second the right name but no supplies. Each has its own outcome, so the caller can say
// what is missing.
TEST(PastasFornecimentoTest, TheMarkerGoesOnlyIntoADirectionFolderHoldingItsSupplies)
{
    TempDir raiz;
    const QString direcao = raiz.path(QStringLiteral("Obra 1/DIREÇÃO DE OBRA"));
    criaPasta(direcao + QStringLiteral("/1.Fornecimentos"));
    const QString outra = raiz.path(QStringLiteral("Obra 1/Desenhos"));
    criaPasta(outra + QStringLiteral("/1.Fornecimentos"));
    const QString vazia = raiz.path(QStringLiteral("Obra 2/Direção de Obra"));
    criaPasta(vazia);
    using M = PastasFornecimentos::Marcador;
    QString caminho;
    EXPECT_EQ(PastasFornecimentos::CriaMarcador(outra, QStringLiteral("OB1")), M::NaoEDirecaoObra);
    EXPECT_EQ(PastasFornecimentos::CriaMarcador(vazia, QStringLiteral("OB1")), M::SemFornecimentos);
    // Used as a file name, this code would climb out of the folder, so it is refused although the
    // folder itself qualifies.
    EXPECT_EQ(PastasFornecimentos::CriaMarcador(direcao, QStringLiteral("../OB1")), M::Falhou);
    // This is where "../OB1.custos" would have landed, so an empty list shows that nothing was
    // written before the refusal.
    EXPECT_EQ(QDir(raiz.path(QStringLiteral("Obra 1"))).entryList(QDir::Files), QStringList());
    EXPECT_EQ(PastasFornecimentos::CriaMarcador(direcao, QStringLiteral("OB1"), &caminho), M::Criado);
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("OB1.custos"));
    EXPECT_EQ(QFileInfo(caminho).size(), 0);
}

TEST(ConclusaoFornecimentoTest, TheRatingAndTheEvaluationDate)
{
    using E = ConclusaoFornecimento::Escolhas;
    const E bons{0, 0, 0, 0, 0}, rejeitados{2, 2, 2, 2, 2}, umPorDefinir{0, 1, 2, 0, std::nullopt};
    // The figures fit an average of five marks where choices 0, 1 and 2 are worth 4, 3 and 2: {0,
    // 1, 1, 0, 0} gives 18 / 5 = 3.6.
    EXPECT_EQ(ConclusaoFornecimento::Classificacao(bons), 4.0);
    EXPECT_EQ(ConclusaoFornecimento::Classificacao(rejeitados), 2.0);
    EXPECT_EQ(ConclusaoFornecimento::Classificacao(E{0, 1, 1, 0, 0}), 3.6);
    // One undefined choice is enough for there to be no rating, yet a rejection among the others
    // is still reported.
    EXPECT_FALSE(ConclusaoFornecimento::Classificacao(umPorDefinir));
    EXPECT_TRUE(ConclusaoFornecimento::TemRejeicao(umPorDefinir));
    EXPECT_FALSE(ConclusaoFornecimento::TemRejeicao(bons));

    const QDate hoje(2024, 5, 10);
    const struct
    {
        QDate data;
        QTime agora;
        bool aceite;
    } datas[] = {{hoje.addDays(1), QTime(12, 0), false}, {hoje, QTime(0, 4, 59), false}, {hoje, QTime(0, 5), true},
                 {hoje.addDays(-1), QTime(0, 0), true}, {QDate(), QTime(12, 0), false}};
    for (const auto &c : datas)
        EXPECT_EQ(ConclusaoFornecimento::DataAceite(c.data, QDateTime(hoje, c.agora)), c.aceite)
            << c.data.toString().toStdString() << " " << c.agora.toString().toStdString();
}

class FornecimentoTest : public FixtureControlo
{
};

// A save compares the request with the loaded record and leaves fields the request does not set,
// such as the budget and the authorisation name, as they were.
TEST_F(FornecimentoTest, ASaveWritesOnlyWhatChangedAndANewRowWhole)
{
    db::Database base = db::Database::open(caminho());
    // A postponement without its planned date is cleared; one with it is kept.
    const qint64 semData = ::insere(base, QStringLiteral("Fornecimentos"),
                                    {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)},
                                     {"FORNECIMENTO", QStringLiteral("Ferro")}, {"valororcamento", 1234.567}, {"adiar", qint64(5)},
                                     {"terminado", true}, {"consultas", true}, {"autorizacaonome", QStringLiteral("ana")}});
    const qint64 comData = ::insere(base, QStringLiteral("Fornecimentos"),
                                    {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(2)},
                                     {"FORNECIMENTO", QStringLiteral("Aço")}, {"dataadj", QStringLiteral("10/06/2024")},
                                     {"adiar", qint64(7)}});
    // The budget is not set here, so the stored 1234.567 must survive with all its decimals.
    Fornecimento::Gravacao g;
    g.chave = {QStringLiteral("OB1"), 10, 1, QStringLiteral("Ferro")};
    g.observacoes = QStringLiteral("nota");
    g.terminado = true;
    const std::optional<Fornecimento::Registo> ferro = Fornecimento::Le(base, g.chave);
    ASSERT_TRUE(ferro);
    const Fornecimento::Gravado feito = Fornecimento::Grava(base, &*ferro, g);
    EXPECT_TRUE(feito.resultado.saved());
    EXPECT_EQ(feito.id, semData);
    // The same request is reused for the second order, so its note and terminado are written there
    // too.
    g.chave.nEncomenda = 2;
    g.chave.fornecimento = QStringLiteral("Aço");
    const std::optional<Fornecimento::Registo> aco = Fornecimento::LePorId(base, comData);
    ASSERT_TRUE(aco);
    EXPECT_TRUE(Fornecimento::Grava(base, &*aco, g).resultado.saved());
    db::Recordset r = base.openRecordset(
        QStringLiteral("SELECT valororcamento, adiar, consultas, autorizacaonome, Observacoes, FORNECIMENTO FROM Fornecimentos ORDER BY ID"));
    EXPECT_EQ(r.value(0).toDouble(), 1234.567);
    // The first row had no dataadj, so its postponement of 5 was cleared by the save; the second
    // has one and keeps its 7.
    EXPECT_TRUE(r.value(1).isNull());
    EXPECT_TRUE(r.value(2).toBool());
    EXPECT_EQ(r.value(3).toText(), QStringLiteral("ana"));
    EXPECT_EQ(r.value(4).toText(), QStringLiteral("nota"));
    r.moveNext();
    EXPECT_EQ(r.value(1).toLong(), 7);
    EXPECT_EQ(r.value(5).toText(), QStringLiteral("Aço"));

    // The next order number is the highest stored plus one, whatever order the rows are in.
    ::insere(base, QStringLiteral("Fornecimentos"), {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)}});
    // Three rows with orders 1, 2 and 1: the next number is 2 + 1 = 3, where counting rows would
    // give 4.
    const Fornecimento::Encomendas e = Fornecimento::EncomendasFornecedor(base, QStringLiteral("OB1"), 10);
    EXPECT_EQ(e.quantas, 3);
    EXPECT_EQ(e.proxima, 3);
    // With no orders for that work there is no next number, so callers must check before using it.
    EXPECT_FALSE(Fornecimento::EncomendasFornecedor(base, QStringLiteral("OB2"), 10).proxima);

    // A new row takes the creation values under the save's own.
    g.chave = {QStringLiteral("OB1"), 0, 1, QStringLiteral("Cimento")};
    g.valororcamento = 50.0;
    // A null record asks for a new row, not an update.
    const Fornecimento::Gravado novo = Fornecimento::Grava(base, nullptr, g);
    ASSERT_TRUE(novo.resultado.saved());
    const std::optional<Fornecimento::Registo> lido = Fornecimento::Le(base, g.chave);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->id, novo.id);
    EXPECT_EQ(lido->valororcamento.toDouble(), 50.0);
    // The request gave no award, so this 0 comes from the values a new row is created with.
    EXPECT_EQ(lido->valoradjudicacao.toDouble(), 0.0);
    EXPECT_EQ(lido->observacoes, QStringLiteral("nota"));
    EXPECT_TRUE(lido->terminado);
}

// Conflicts are judged field by field against what each editor loaded, so two users can save
// different fields of one supply without losing either change.
TEST_F(FornecimentoTest, TwoEditorsOnOneSupplyLoseNothingAndADeletedOneIsNotWrittenAgain)
{
    db::Database a = db::Database::open(caminho());
    db::Database b = db::Database::open(caminho());
    const qint64 id = ::insere(a, QStringLiteral("Fornecimentos"),
                               {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)},
                                {"FORNECIMENTO", QStringLiteral("Ferro")}, {"valororcamento", 5000.0}, {"valoradjudicacao", 4500.0},
                                {"Observacoes", QStringLiteral("antiga")}, {"EFornecedor", true}});
    // Starts from a request that changes nothing: it repeats the loaded values, leaving the
    // amounts unset. Whatever a test then alters is the editor's only change.
    const auto gravacao = [](const Fornecimento::Registo &r) {
        Fornecimento::Gravacao g;
        g.chave = r.chave;
        g.observacoes = r.observacoes;
        g.eFornecedor = r.eFornecedor;
        g.fornecedordemo = r.fornecedordemo;
        g.terminado = r.terminado;
        g.seguranca = r.seguranca;
        g.qualidade = r.qualidade;
        return g;
    };
    const std::optional<Fornecimento::Registo> doA = Fornecimento::LePorId(a, id);
    // Both records must be loaded before the first save; otherwise B would already know A's note
    // and no conflict could arise.
    const std::optional<Fornecimento::Registo> doB = Fornecimento::LePorId(b, id);
    ASSERT_TRUE(doA && doB);
    Fornecimento::Gravacao ga = gravacao(*doA);
    ga.observacoes = QStringLiteral("nova de A");
    ASSERT_TRUE(Fornecimento::Grava(a, &*doA, ga).resultado.saved());

    // B changes only the award: A's note stays.
    Fornecimento::Gravacao gb = gravacao(*doB);
    gb.valoradjudicacao = 4000.0;
    // B's request still holds the old note, but that equals what B loaded, so it counts as
    // unchanged and is not written.
    ASSERT_TRUE(Fornecimento::Grava(b, &*doB, gb).resultado.saved());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Observacoes FROM Fornecimentos WHERE ID = ?"), {id}).toText(), QStringLiteral("nova de A"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT valoradjudicacao FROM Fornecimentos WHERE ID = ?"), {id}).toDouble(), 4000.0);

    // B, still on what it loaded, writes its own note over A's: refused, naming the note.
    gb.observacoes = QStringLiteral("de B");
    const Fornecimento::Gravado recusado = Fornecimento::Grava(b, &*doB, gb);
    EXPECT_EQ(recusado.resultado.outcome, db::SaveResult::Outcome::Conflict);
    // The award also differs from what B loaded, but the stored 4000 is already what B asks for,
    // so only the note conflicts.
    EXPECT_EQ(recusado.resultado.field, QStringLiteral("Observacoes"));
    EXPECT_EQ(recusado.resultado.stored.toText(), QStringLiteral("nova de A"));

    // Deleted by A meanwhile: B's save is Gone and adds no row.
    Fornecimento::Elimina(a, id);
    // The note goes back to its loaded value, so the refusal that follows can only come from the
    // missing row.
    gb.observacoes = doB->observacoes;
    EXPECT_EQ(Fornecimento::Grava(b, &*doB, gb).resultado.outcome, db::SaveResult::Outcome::Gone);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")).toLong(), 0);
}

TEST_F(FornecimentoTest, TwoUsersAddingAnOrderOfOneSupplierGetTwoNumbers)
{
    db::Database a = db::Database::open(caminho());
    db::Database b = db::Database::open(caminho());
    ::insere(a, QStringLiteral("Fornecimentos"),
             {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)}, {"FORNECIMENTO", QStringLiteral("Ferro")}});
    // Both chose the supplier while its highest order was 1.
    const qint64 proxima = *Fornecimento::EncomendasFornecedor(a, QStringLiteral("OB1"), 10).proxima;
    Fornecimento::Gravacao g;
    g.chave = {QStringLiteral("OB1"), 10, proxima, QStringLiteral("Cofragem")};
    // Marks the order as new, so the number in the key is only a proposal and the save takes the
    // next free one if it is in use.
    g.encomendaNova = true;
    const Fornecimento::Gravado doA = Fornecimento::Grava(a, nullptr, g);
    g.chave.fornecimento = QStringLiteral("Betão");
    const Fornecimento::Gravado doB = Fornecimento::Grava(b, nullptr, g);
    ASSERT_TRUE(doA.resultado.saved() && doB.resultado.saved());
    EXPECT_EQ(doA.nEncomenda, 2);
    // B also asked for 2, found it taken by A's save and received 3, which the result reports back
    // to the caller.
    EXPECT_EQ(doB.nEncomenda, 3);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT NEncomenda FROM Fornecimentos WHERE ID = ?"), {doB.id}).toLong(), 3);
}
