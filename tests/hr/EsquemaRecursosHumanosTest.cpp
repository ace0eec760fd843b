/*
 * Checks how a personnel file is opened and brought up to date, and how a site's label is built
 * and read back. The schema tests replace the fixture's file with a poorer or unusable one, call
 * Abre on its folder, and compare the returned base, the list of added steps, the error text and
 * the log. A file that can be used gains what it lacks, while one that cannot is refused and left
 * byte for byte as it was. The label test needs no database and works through a table of site
 * names.
 */
#include "hr/FixtureRH.h"

#include "hr/data/RotuloObra.h"

#include <QFile>

namespace {

// What the upkeep of a firm's first personnel file writes to the log, in order.
const QStringList kMensagensRegisto = {
    QStringLiteral("Foi criada a tabela feriados"), QStringLiteral("Foi criada a tabela Registos"),
    QStringLiteral("Foi criado novo campo 'vliquido'"), QStringLiteral("Foi criada a tabela dferias"),
    QStringLiteral("Foram criados indices em carvelo.ajudascusto"), QStringLiteral("Foram criados indices em carvelo.ajudascusto"),
    QStringLiteral("Foi criado novo campo 'dirobra' em funcionarios"),
    QStringLiteral("Foi criado novo campo 'naooperario' em funcionarios")};

} // namespace

class EsquemaRecursosHumanosTest : public FixtureRH
{
protected:
    // A personnel file as a firm brings it: employees only.
    void soFuncionarios()
    {
        // The fixture's own file goes first, so that no table but the employees' is there when
        // Abre runs.
        QFile::remove(rh());
        db::Database::create(rh()).createTable(EsquemaRecursosHumanos::Funcionarios());
    }
};

TEST_F(EsquemaRecursosHumanosTest, AFileWithOnlyEmployeesGainsEveryStepInOrderOnce)
{
    soFuncionarios();
    // Has to exist before Abre is called, or the messages of the upkeep would be missed.
    const RegistoCapturado registo;
    const EsquemaRecursosHumanos::Abertura a = comMensagens({}, [&] { return EsquemaRecursosHumanos::Abre(pasta); });
    ASSERT_TRUE(a.base);
    // Ten steps against eight expected messages: the list above has none for ultimaobra or for
    // HorasIndex. The read-only case further down names all ten.
    EXPECT_EQ(a.acrescentados.size(), 10);
    for (const QString &m : kMensagensRegisto)
        EXPECT_TRUE(registo.contem(m)) << m.toStdString();
    for (const EsquemaRecursosHumanos::Passo &p : EsquemaRecursosHumanos::Passos())
        EXPECT_TRUE(EsquemaRecursosHumanos::PassoFeito(*a.base, p)) << p.nome().toStdString();
    const db::TableDef f = *a.base->tableDef(QStringLiteral("funcionarios"));
    // vhora and duodecimos are not steps of their own; they come with the vliquido step.
    for (const char *campo : {"ultimaobra", "vliquido", "vhora", "duodecimos", "dirobra", "naooperario"})
        EXPECT_TRUE(f.field(QString::fromLatin1(campo))) << campo;
    // Lists are compared in order, so the index must start with the employee. The table was added
    // as Registos and is found here in lower case.
    EXPECT_EQ(a.base->tableDef(QStringLiteral("registos"))->index(QStringLiteral("FornIndex"))->fields,
              (QStringList{QStringLiteral("reffuncionario"), QStringLiteral("data"), QStringLiteral("obra")}));

    // Up to date: nothing said, nothing written.
    const EsquemaRecursosHumanos::Abertura outra = comMensagens({}, [&] { return EsquemaRecursosHumanos::Abre(pasta); });
    ASSERT_TRUE(outra.base);
    EXPECT_TRUE(outra.acrescentados.isEmpty());
    // No row was written through this connection, so opening a file that is up to date leaves its
    // data alone.
    EXPECT_EQ(outra.base->totalChanges(), 0);
}

TEST_F(EsquemaRecursosHumanosTest, VliquidoStandsForTheThreeSalaryFields)
{
    soFuncionarios();
    // Adds only the first of the three fields. The step looks for vliquido alone, so it counts as
    // done and the other two stay absent.
    db::Database::open(rh()).addField(QStringLiteral("funcionarios"), db::FieldDef::doubleField(QStringLiteral("vliquido")));
    const RegistoCapturado registo;
    const EsquemaRecursosHumanos::Abertura a = comMensagens({}, [&] { return EsquemaRecursosHumanos::Abre(pasta); });
    EXPECT_FALSE(registo.contem(QStringLiteral("'vliquido'")));
    ASSERT_TRUE(a.base);
    EXPECT_FALSE(a.base->hasField(QStringLiteral("funcionarios"), QStringLiteral("vhora")));
    EXPECT_FALSE(a.base->hasField(QStringLiteral("funcionarios"), QStringLiteral("duodecimos")));
}

TEST_F(EsquemaRecursosHumanosTest, OpeningNeverCreatesAndRefusesWhatItCannotUse)
{
    const QString naoAbre = Linguagens2::Traduz(1002) + QStringLiteral(":\n") + QDir::toNativeSeparators(rh());
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    // Every prepara begins by removing the file, so the cases do not depend on their order.
    const Caso casos[] = {
        {"no file", [&] { QFile::remove(rh()); }, naoAbre},
        {"not a database", [&] { QFile::remove(rh()); QFile f(rh()); f.open(QIODevice::WriteOnly); f.write("não é uma base"); },
         naoAbre},
        {"no employees table",
         [&] {
             QFile::remove(rh());
             // A sound database without the employees table: it is refused with its own message
             // instead of being given the table.
             db::Database::create(rh()).createTable(EsquemaRecursosHumanos::Ajudas());
         },
         Linguagens2::Traduz(6761).arg(QDir::toNativeSeparators(rh()))},
        {"read-only and lacking a table",
         [&] {
             soFuncionarios();
             // The upkeep is needed but cannot be written, so the message lists each step still
             // lacking, in the order in which they would run.
             QFile::setPermissions(rh(), QFileDevice::ReadOwner);
         },
         Linguagens2::Traduz(6762).arg(QDir::toNativeSeparators(rh()),
                                        QStringLiteral("Feriados, Registos, funcionarios.ultimaobra, funcionarios.vliquido, "
                                                       "direitoaferias, Registos.FornIndex, funcionarios.FornIndex, "
                                                       "funcionarios.dirobra, funcionarios.naooperario, Registos.HorasIndex"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Taken after prepara, so the comparison covers only what Abre did to the file.
        const QByteArray antes = bytes(rh());
        const EsquemaRecursosHumanos::Abertura a = comMensagens({}, [&] { return EsquemaRecursosHumanos::Abre(pasta); });
        EXPECT_FALSE(a.base);
        EXPECT_EQ(a.erro, c.mensagem);
        EXPECT_EQ(bytes(rh()), antes) << "left as it was";
        // Gives back write permission, since some systems will not remove a read-only file and the
        // next case has to.
        QFile::setPermissions(rh(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("outro.ajudascusto")));

    // Without a folder there is no path to show, so the message names only the file.
    const EsquemaRecursosHumanos::Abertura semPasta = EsquemaRecursosHumanos::Abre(QString());
    EXPECT_FALSE(semPasta.base);
    EXPECT_EQ(semPasta.erro, Linguagens2::Traduz(6760).arg(EsquemaRecursosHumanos::NomeFicheiro()));
}

TEST(RotuloObraTest, EveryCodeComesBackWholeFromItsLabel)
{
    const struct
    {
        const char *obra;
        const char *sigla;
    } casos[] = {
        {"Ponte Nova do Rio", "PNR"}, {"Bloco Central", "BLC"}, {"Armazém", "ARM"}, {"obra", "OBR"}, {"AB", "AB"},
        {"ab", "AB"},                {"A", "A"},               {"A  B", "A B"},     {"A-B C", "A-C"}, {"---", "---"},
        {"-", "-"},                  {"Obra-1", "OBR"},        {"X-Y", "X-Y"},      {"A B", "A B"},   {"Rua 5 de Outubro", "R5O"},
    };
    for (const auto &c : casos) {
        const QString obra = QString::fromUtf8(c.obra);
        EXPECT_EQ(RotuloObra::Sigla(obra), QString::fromUtf8(c.sigla)) << c.obra;
        // The outer spaces are dropped from the label but inner ones stay: "A  B" becomes "A B-A
        // B".
        const QString rotulo = RotuloObra::Codifica(QStringLiteral("  ") + obra + QStringLiteral(" "));
        EXPECT_EQ(rotulo, QString::fromUtf8(c.sigla) + QLatin1Char('-') + obra);
        // Cutting at the first hyphen would not do, since code and name may both contain one:
        // "A-C-A-B C" has to give A-C and "A-B C".
        const std::optional<RotuloObra::Partes> partes = RotuloObra::Descodifica(rotulo);
        ASSERT_TRUE(partes) << c.obra;
        EXPECT_EQ(partes->obra, obra) << c.obra;
        EXPECT_EQ(partes->sigla, QString::fromUtf8(c.sigla)) << c.obra;
    }
    // Refused are texts without a hyphen, a code that is not the one its site gives (PNR, not
    // XYZ), and a code with no site after it.
    for (const char *outro : {"", "FER", "PNR", "XYZ-Ponte Nova do Rio", "PNR-"})
        EXPECT_FALSE(RotuloObra::Descodifica(QString::fromUtf8(outro))) << outro;
}
