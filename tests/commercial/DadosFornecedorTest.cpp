/*
 * Drives the tax-number lookup and the supplier editor: the lookup against an HTTPS server living
 * in the test process, the editor against databases set up by the fixture. The server makes its
 * own certificates, adds its authority to the process-wide default TLS configuration and records
 * request lines, so a test can check both what came back and what was sent. Editor tests store
 * suppliers, open the window, type in its boxes, call its click handlers directly and read the
 * table back as text. An expected message is scripted before the click that raises it, and
 * drained() then shows that nothing scripted was left over.
 */
#include "FixtureComercial.h"

#include "commercial/JanelasComerciais.h"
#include "commercial/data/PesquisaContribuinte.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "firm/BaseConfiguracao.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using PesquisaContribuinte::Resultado;
using Estado = PesquisaContribuinte::Resultado::Estado;

namespace {

// The record sits under "records", keyed by its number. The postcode comes in two parts, which the
// editor joins with the city: "1000", "001" and "LISBOA" become "1000-001 LISBOA".
const QByteArray kResposta = R"({"result":"success","records":{"123456789":{"nif":123456789,"title":"ABC, LDA",
"address":"Rua X 1","pc4":"1000","pc3":"001","city":"LISBOA","activity":"Obras",
"contacts":{"email":"geral@abc.pt","phone":"210000000","website":"abc.pt"}}}})";

// An HTTPS server on 127.0.0.1 in this process, with a certificate of an authority made for it
// and trusted while it runs; it gives one canned answer, or none at all.
class ServidorPesquisa
{
public:
    // Works in a fixed order: certificates, then trust on the client's side, then the listening
    // server. A constructor cannot report failure to the test, so each test must assert ok()
    // before it uses the address.
    ServidorPesquisa()
    {
        // Every openssl run starts in this folder, so the bare file names in the arguments all
        // land there.
        const QString d = m_pasta.path();
        // True only when the program ended within 20 seconds with exit code 0; a program that
        // cannot be started also gives false.
        const auto openssl = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(d);
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(20000) && p.exitCode() == 0;
        };
        QFile ext(m_pasta.filePath(QStringLiteral("ext.cnf")));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        ext.close();
        // The key options shared by the authority and the server. -nodes leaves the keys without a
        // passphrase, which lets the server's key be read below without asking for one.
        const QStringList curva = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // Three runs, each needing the files of the one before: a self-signed authority, a signing
        // request for the server, and the server's certificate signed by that authority. The &&
        // stops at the first failure.
        m_ok = openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + curva
                       + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                     QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Autoridade de teste"),
                                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE")})
               && openssl(QStringList{QStringLiteral("req")} + curva
                          + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                        QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")})
               && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                           QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                           QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("ext.cnf")});
        // Leaves before the default TLS configuration is touched, so there is nothing to put back.
        if (!m_ok)
            return;
        // Kept before the authority is added: both the destructor and desconfia() go back to this
        // copy.
        m_antes = QSslConfiguration::defaultConfiguration();
        QSslConfiguration cliente = m_antes;
        cliente.addCaCertificates(m_pasta.filePath(QStringLiteral("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(cliente);

        // The server's side of the connection. VerifyNone means that it does not check a
        // certificate of the client; the client's own check of the server is not affected.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificateChain(QSslCertificate::fromPath(m_pasta.filePath(QStringLiteral("server.pem"))));
        QFile chave(m_pasta.filePath(QStringLiteral("server.key")));
        chave.open(QIODevice::ReadOnly);
        conf.setPrivateKey(QSslKey(chave.readAll(), QSsl::Ec));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_servidor.setSslConfiguration(conf);
        // The loop takes every connection waiting at the signal, so one signal may stand for
        // several clients.
        QObject::connect(&m_servidor, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                // A request can arrive in pieces, so each socket has a buffer that outlives one
                // readyRead. It is freed when the socket is destroyed.
                auto *pedido = new QByteArray;
                QObject::connect(s, &QObject::destroyed, [pedido] { delete pedido; });
                QObject::connect(s, &QIODevice::readyRead, s, [this, s, pedido] {
                    pedido->append(s->readAll());
                    // The blank line ends the headers; until it comes the request is incomplete
                    // and the next readyRead goes on filling the buffer.
                    if (!pedido->contains("\r\n\r\n"))
                        return;
                    // Only the request line is kept, which holds the whole query. It is recorded
                    // before the mute check, so an unanswered request still counts.
                    pedidos << QString::fromLatin1(pedido->left(pedido->indexOf("\r\n")));
                    if (mudo)
                        return;
                    // corpo is read when the answer is sent, not when the server starts, so a test
                    // can change it between two lookups.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                    // Closes only after the bytes still waiting have been written, so the answer
                    // is not cut short.
                    s->disconnectFromHost();
                });
            }
        });
        // With no port given the system picks a free one, which endereco() reads back. From here
        // m_ok also says that the server is listening.
        m_ok = m_servidor.listen(QHostAddress::LocalHost);
    }
    ~ServidorPesquisa()
    {
        m_servidor.close();
        // When openssl failed, m_antes was never filled, and installing it would replace the
        // process's real configuration with an empty one.
        if (m_ok)
            QSslConfiguration::setDefaultConfiguration(m_antes);
    }

    bool ok() const { return m_ok; }
    // The client stops trusting the authority: the certificate no longer verifies.
    void desconfia() { QSslConfiguration::setDefaultConfiguration(m_antes); }
    // Lets a test trust the authority again after desconfia().
    QString autoridade() const { return m_pasta.filePath(QStringLiteral("ca.pem")); }
    // Meaningful only once the server listens, because the port is chosen then.
    QString endereco() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_servidor.serverPort()); }

    // The switches a test may turn between lookups: the body to send, and whether to answer at
    // all. pedidos holds the request lines in order of arrival.
    QByteArray corpo = kResposta;
    bool mudo = false;
    QStringList pedidos;

private:
    // Removes the keys and certificates from disk when the server object goes.
    QTemporaryDir m_pasta;
    QSslServer m_servidor;
    QSslConfiguration m_antes;
    bool m_ok = false;
};

} // namespace

// Checks the parser alone, with no network: each row is a body, the state it must give and the
// name it must yield, if there is one.
TEST(PesquisaContribuinteTest, ReadsTheServiceAnswerAsJson)
{
    struct Caso
    {
        const char *nome;
        QByteArray corpo;
        Estado estado;
        // Empty when the answer gives no name, which is not the same as an empty name.
        std::optional<QString> nomeLido;
    };
    const Caso casos[] = {
        {"record", kResposta, Estado::Encontrado, QStringLiteral("ABC, LDA")},
        {"escapes", R"({"data":[{"title":"Constru\u00e7\u00f5es Silva"}]})", Estado::Encontrado, QStringLiteral("Construções Silva")},
        {"control characters", R"({"title":"A\u0007B\nC"})", Estado::Encontrado, QStringLiteral("ABC")},
        {"limit", R"({"result":"error","message":"Limit per minute reached"})", Estado::Limite, std::nullopt},
        {"none", R"({"result":"error","message":"No records found"})", Estado::NaoEncontrado, std::nullopt},
        {"malformed", R"({"title":"ABC", "address": )", Estado::RespostaInvalida, std::nullopt},
        {"title not a string", R"({"title":12})", Estado::RespostaInvalida, std::nullopt},
    };
    for (const Caso &c : casos) {
        const Resultado r = PesquisaContribuinte::LeResposta(c.corpo);
        EXPECT_EQ(r.estado, c.estado) << c.nome;
        EXPECT_EQ(r.dados.nome, c.nomeLido) << c.nome;
    }
    const Resultado r = PesquisaContribuinte::LeResposta(kResposta);
    EXPECT_EQ(r.dados.morada, QStringLiteral("Rua X 1"));
    EXPECT_EQ(r.dados.email, QStringLiteral("geral@abc.pt"));
    EXPECT_EQ(r.dados.telefone, QStringLiteral("210000000"));
    // A long text is cut to what the field holds.
    const Resultado longo = PesquisaContribuinte::LeResposta("{\"title\":\"" + QByteArray(400, 'x') + "\"}");
    // 400 characters go in and 255 come out, with no error raised for the length.
    EXPECT_EQ(longo.dados.nome->size(), 255);
}

// The refusals happen before any connection. For the wrong numbers the address is a good one, so a
// request that did go out would show in pedidos.
TEST(PesquisaContribuinteTest, AsksNothingForAnUnsafeAddressOrAWrongNumber)
{
    ServidorPesquisa servidor;
    ASSERT_TRUE(servidor.ok());
    // Same host and port with only the scheme changed, so the scheme alone is what makes this
    // address invalid.
    const QString http = servidor.endereco().replace(QStringLiteral("https"), QStringLiteral("http"));
    EXPECT_EQ(PesquisaContribuinte::Pesquisa(QStringLiteral("123456789"), {http, QStringLiteral("segredo")}).estado,
              Estado::EnderecoInvalido);
    EXPECT_EQ(PesquisaContribuinte::Pesquisa(QStringLiteral("12a"), {servidor.endereco(), QStringLiteral("segredo")}).estado,
              Estado::NumeroInvalido);
    // 21 digits: all valid characters, refused for their count.
    EXPECT_EQ(PesquisaContribuinte::Pesquisa(QString(21, QLatin1Char('1')), {servidor.endereco(), QStringLiteral("segredo")}).estado,
              Estado::NumeroInvalido);
    EXPECT_TRUE(servidor.pedidos.isEmpty());
}

TEST(PesquisaContribuinteTest, AsksTheServiceOverVerifiedTls)
{
    ServidorPesquisa servidor;
    ASSERT_TRUE(servidor.ok());
    // The key holds the characters that have a meaning of their own in a query: "+" must travel as
    // %2B, "&" as %26 and "=" as %3D.
    const PesquisaContribuinte::Definicoes d{servidor.endereco(), QStringLiteral("a+b&c=d")};
    // The spaces of a number typed in groups are taken out: the request below carries q=123456789.
    const Resultado r = PesquisaContribuinte::Pesquisa(QStringLiteral("123 456 789"), d);
    ASSERT_EQ(r.estado, Estado::Encontrado);
    EXPECT_EQ(r.dados.nome, QStringLiteral("ABC, LDA"));
    ASSERT_EQ(servidor.pedidos.size(), 1);
    // The key travels encoded as one value, never as further keys nor with a space for its "+".
    EXPECT_EQ(servidor.pedidos[0].toStdString(), "GET /?json=1&q=123456789&key=a%2Bb%26c%3Dd HTTP/1.1");

    // A certificate that does not verify, too large an answer and no answer at all reach nobody.
    servidor.desconfia();
    EXPECT_EQ(PesquisaContribuinte::Pesquisa(QStringLiteral("123456789"), d).estado, Estado::Inacessivel);
    // Still the one request from before: the handshake failed, so no request line, and with it no
    // key, was sent.
    EXPECT_EQ(servidor.pedidos.size(), 1);
    // Trust comes back here so that the next two failures are due to the answer and not to the
    // certificate.
    QSslConfiguration confia = QSslConfiguration::defaultConfiguration();
    confia.addCaCertificates(servidor.autoridade());
    QSslConfiguration::setDefaultConfiguration(confia);
    // Well-formed JSON of 307212 bytes over a verified connection, so its size is the only reason
    // to refuse it.
    servidor.corpo = "{\"title\":\"" + QByteArray(300 * 1024, 'x') + "\"}";
    EXPECT_EQ(PesquisaContribuinte::Pesquisa(QStringLiteral("123456789"), d).estado, Estado::Inacessivel);
    // The request is read but never answered and the connection stays open, so the lookup has to
    // end by its own time limit.
    servidor.mudo = true;
    EXPECT_EQ(PesquisaContribuinte::Pesquisa(QStringLiteral("123456789"), d, 300).estado, Estado::Inacessivel);
}

class DadosFornecedorTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        // A skip inside the base SetUp returns only from that function, so the flag is looked at
        // before preparing windows on databases that may not be there.
        if (IsSkipped())
            return;
        preparaJanelas();
        ModoControloCustos = false;
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        FixtureComercial::TearDown();
    }

    // Stores the number exactly as given, spaces included, so that tests can check comparisons
    // that ignore them.
    void fornecedor(int codigo, const char *nome, const char *contribuinte)
    {
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", codigo}, {"nomefornecedor", nome}, {"contribuinte", contribuinte}, {"ativo", true}});
    }

    // Code 0 opens a new supplier. The code must be set before Form_Load, which reads the record.
    // EXPECT is used because a function that returns a value cannot hold an ASSERT.
    std::unique_ptr<frmFDadosFornecedor> abre(qint64 codigo)
    {
        auto janela = std::make_unique<frmFDadosFornecedor>();
        janela->NFornecedor = codigo;
        EXPECT_TRUE(janela->Form_Load());
        return janela;
    }

    // Must run before the window is opened: the tests look at the button right after Form_Load.
    // The key stored here, "k1", is the one the messages are searched for.
    void configuraPesquisa(const QString &endereco)
    {
        db::Database c = db::Database::open(configuracao());
        c.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET pesquisa_nif_url = ?, pesquisa_nif_chave = ?"), {endereco, QStringLiteral("k1")});
    }
};

TEST_F(DadosFornecedorTest, FillsTheBoxesFromTheLookup)
{
    ServidorPesquisa servidor;
    ASSERT_TRUE(servidor.ok());
    // Without the service's settings the command is off, with a tip saying why that names the
    // button as it reads in each language.
    for (const int idioma : {1, 2, 3, 4}) {
        // The texts are loaded again after each change of language and before the window is made,
        // so that caption and tip come from the same language.
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        auto janela = abre(0);
        EXPECT_FALSE(janela->CommandB1->isEnabled());
        const QString dica = janela->CommandB1->toolTip();
        // A leftover %1 would mean that the caption was never put into the tip.
        EXPECT_TRUE(dica.contains(janela->CommandB1->Caption()) && !dica.contains(QLatin1String("%1"))) << idioma << ": " << dica.toStdString();
    }
    // Back to language 1, since the message expected further down is in Portuguese.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    configuraPesquisa(servidor.endereco());
    auto janela = abre(0);
    ASSERT_TRUE(janela->CommandB1->isEnabled());
    janela->Text7->setText(QStringLiteral(" 123 456 789 "));
    // An old address in the box shows that the lookup replaces what was there and does not only
    // fill empty boxes.
    janela->Text9->setText(QStringLiteral("antigo@x.pt"));
    // The handler returns with the lookup finished, so the boxes can be checked at once. The
    // number box itself is rewritten without its spaces.
    janela->CommandB1_Click();
    EXPECT_EQ(janela->Text7->text(), QStringLiteral("123456789"));
    EXPECT_EQ(janela->Text1->text(), QStringLiteral("ABC, LDA"));
    EXPECT_EQ(janela->Text2->text(), QStringLiteral("Rua X 1"));
    EXPECT_EQ(janela->Text5->text(), QStringLiteral("1000-001 LISBOA"));
    EXPECT_EQ(janela->Text9->text(), QStringLiteral("geral@abc.pt"));

    // No "result" this time: the message alone is enough to recognise the limit, and the name
    // typed below must survive.
    servidor.corpo = R"({"message":"Limit per minute"})";
    janela->Text1->setText(QStringLiteral("Mantido"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("uma pesquisa por minuto"));
    janela->CommandB1_Click();
    EXPECT_EQ(janela->Text1->text(), QStringLiteral("Mantido"));
    EXPECT_TRUE(scriptedHost().drained());

    // Every outcome that fills nothing has its message, and none names the key.
    for (Estado e : {Estado::Limite, Estado::NaoEncontrado, Estado::NumeroInvalido, Estado::EnderecoInvalido, Estado::Inacessivel,
                     Estado::RespostaInvalida}) {
        EXPECT_FALSE(PesquisaContribuinte::Mensagem(e).isEmpty());
        EXPECT_FALSE(PesquisaContribuinte::Mensagem(e).contains(QStringLiteral("k1")));
    }
}

TEST_F(DadosFornecedorTest, ANewSupplierTakesThePotentialSupplierOfItsNumber)
{
    fornecedor(7, "Ferragens Silva", "500 100 200");
    {
        // Adds the table and the columns this test needs when the prepared database lacks them.
        // The block closes this connection before the rows are inserted.
        db::Database base = db::Database::open(caminho());
        for (const char *tabela : {"FornecedoresPot"})
            if (!base.hasTable(QString::fromLatin1(tabela)))
                base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(tabela)));
        for (const char *tabela : {"Fornecedores"})
            for (const char *campo : {"especialidades", "email2", "email2_texto"})
                if (!base.hasField(QString::fromLatin1(tabela), QString::fromLatin1(campo)))
                    base.addField(QString::fromLatin1(tabela), db::FieldDef::text(QString::fromLatin1(campo)));
    }
    insere(QStringLiteral("FornecedoresPot"),
           {{"nif", "123456789"}, {"especialidades", "3;7"}, {"email", "pot@x.pt"}, {"email2", "b@x.pt"}, {"email2_texto", "Compras"}});

    // A number that repeats another supplier's, spaces aside, is refused and nothing is written.
    auto janela = abre(0);
    janela->Text1->setText(QStringLiteral("Nova, Lda"));
    janela->Text7->setText(QStringLiteral("500100200"));
    // The stored "500 100 200" and the typed "500100200" are one number; the message gives the
    // name of the supplier that holds it.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(Ferragens Silva)"));
    janela->Ok_Click();
    EXPECT_FALSE(janela->gravado());
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("fornecedor")), "7");

    // The save opens this window for the new supplier. A bare ChildWindow takes its place, as the
    // test only needs the property set on it.
    bool detalhe = false;
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecDetalhe"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmControleListaFornecDetalhe")); });
    // Goes on in the same window: a refused save leaves it usable with the name still typed.
    janela->Text7->setText(QStringLiteral("123 456 789"));
    janela->Text9->setText(QStringLiteral("tipo@x.pt"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("lista de fornecedores potênciais.\r\nVão ser importados"));
    scriptedHost().expectModal([&](QWidget &w) {
        // Supplier 7 exists, so the new one gets 8, and the detail window must already have that
        // code when it is shown.
        detalhe = w.property("Fornecedor").toLongLong() == 8;
        return 0;
    });
    janela->Ok_Click();
    EXPECT_TRUE(janela->gravado());
    EXPECT_TRUE(detalhe);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(janela->NFornecedor, 8);
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("fornecedor, nomefornecedor, contribuinte, email, especialidades, email2_texto, ativo")),
              "7|Ferragens Silva|500 100 200|<null>|<null>|<null>|True\n8|Nova, Lda|123456789|pot@x.pt|3;7|Compras|True");
    // The potential supplier is moved, not copied: its row is gone once imported.
    EXPECT_EQ(linhas(QStringLiteral("FornecedoresPot"), QStringLiteral("nif")), "");
}

TEST_F(DadosFornecedorTest, AnEditKeepsTheNameAndChecksTheNumberAgainstOthers)
{
    fornecedor(1, "Alfa", "111");
    fornecedor(2, "Beta", "222");
    auto janela = abre(2);
    EXPECT_EQ(janela->Text1->text(), QStringLiteral("Beta"));
    EXPECT_TRUE(janela->Text1->isReadOnly());
    // Its own number is no repetition; another's is.
    janela->Text7->setText(QStringLiteral("2 2 2"));
    janela->Text2->setText(QStringLiteral("Rua Nova"));
    janela->Ok_Click();
    EXPECT_TRUE(janela->gravado());
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("nomefornecedor, contribuinte, morada1")),
              "Alfa|111|<null>\nBeta|222|Rua Nova");

    auto outra = abre(2);
    // Without its spaces this is 111, the number of supplier 1.
    outra->Text7->setText(QStringLiteral("1 1 1"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(Alfa)"));
    outra->Ok_Click();
    EXPECT_FALSE(outra->gravado());
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("contribuinte")), "111\n222");

    // An empty name on a new record is told, and nothing is written.
    auto nova = abre(0);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("nome"));
    nova->Ok_Click();
    EXPECT_FALSE(nova->gravado());
    EXPECT_TRUE(scriptedHost().drained());
}

// The editor on the firm's databases on a server.
class GravacaoFornecedorServidor : public DadosFornecedorTest
{
protected:
    // Set in the constructor because the test framework runs SetUp after it, and the engine must
    // be known by then.
    GravacaoFornecedorServidor() { motor = Motor::Servidor; }
};

// A save reads the stored supplier again once, and the others' numbers only when it writes a
// number of its own; with nothing changed it only reads whether the supplier is still there, in no
// transaction. On the server a save that writes costs the database's opening, the read of the
// stored row (which begins the transaction, and reads the others' numbers beside it) and its
// writes sent with the commit: three exchanges.
TEST_F(GravacaoFornecedorServidor, ASaveReadsTheOthersNumbersOnlyWhenItWritesItsOwn)
{
    fornecedor(1, "Alfa", "111");
    fornecedor(2, "Beta", "222");
    // The rows build on each other in one database. Each repeated case types a different text,
    // since typing the stored one again would be a save with nothing changed; the repeats show
    // that a second save costs as much as the first.
    const struct
    {
        const char *caso;
        QLineEdit *frmFDadosFornecedor::*caixa; // the box typed in, none for a save of what was read
        const char *texto;
        quint64 instrucoes; // the stored row read again, the others' numbers, the write
        quint64 trocas;     // at most
    } casos[] = {
        {"nothing changed: whether it is still there", nullptr, nullptr, 1, 2},
        {"the address", &frmFDadosFornecedor::Text2, "Rua Nova", 2, 3},
        {"the address again", &frmFDadosFornecedor::Text2, "Rua Velha", 2, 3},
        {"the number", &frmFDadosFornecedor::Text7, "333", 3, 3},
        {"the number again", &frmFDadosFornecedor::Text7, "444", 3, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto janela = abre(2);
        if (c.caixa)
            (janela.get()->*c.caixa)->setText(QString::fromLatin1(c.texto));
        // Counted from after the window is open and the box filled, so only the save's own work is
        // measured.
        const quint64 instrucoes = db::statementsPrepared(), trocas = db::serverExchanges();
        janela->Ok_Click();
        EXPECT_TRUE(janela->gravado());
        // The statements must match exactly, while the exchanges have only an upper bound.
        EXPECT_EQ(db::statementsPrepared() - instrucoes, c.instrucoes);
        EXPECT_LE(db::serverExchanges() - trocas, c.trocas);
    }
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    // The last text of each pair is what stays stored: "444" and "Rua Velha".
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("contribuinte, morada1")), "111|<null>\n444|Rua Velha");
    // Another's number, read in the same exchange, refuses the save, naming that supplier.
    auto janela = abre(2);
    janela->Text7->setText(QStringLiteral("1 1 1"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Alfa"));
    const quint64 trocas = db::serverExchanges();
    janela->Ok_Click();
    EXPECT_LE(db::serverExchanges() - trocas, 3u);
    EXPECT_FALSE(janela->gravado());
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("contribuinte")), "111\n444");
}

TEST_F(DadosFornecedorTest, TwoWindowsOnOneSupplierLoseNothingAndADeletedOneIsSaidToBeGone)
{
    fornecedor(2, "Beta", "222");
    // Both windows read the row before either one writes, so B still holds the old address when A
    // saves.
    auto a = abre(2);
    auto b = abre(2);
    a->Text2->setText(QStringLiteral("Rua de A"));
    a->Ok_Click();
    ASSERT_TRUE(a->gravado());
    // B, opened before, changes only the telephone: A's address stays.
    b->Text10->setText(QStringLiteral("210 000 000"));
    b->Ok_Click();
    EXPECT_TRUE(b->gravado());
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("morada1, telefone")), "Rua de A|210 000 000");

    // The same address changed in a window opened before: refused, naming it, the stored one shown.
    auto c = abre(2);
    // The order matters: c is opened first and holds "Rua de A", then a new window changes the
    // address under it. The assignment also destroys the earlier a.
    a = abre(2);
    a->Text2->setText(QStringLiteral("Rua Velha"));
    a->Ok_Click();
    c->Text2->setText(QStringLiteral("Rua de C"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Morada\""));
    c->Ok_Click();
    EXPECT_FALSE(c->gravado());
    EXPECT_EQ(c->Text2->text(), QStringLiteral("Rua Velha"));
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("morada1")), "Rua Velha");

    // Deleted meanwhile: said to be gone, nothing written again.
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecedores WHERE fornecedor = 2"));
    // Something must be typed, so that the save has a change it would write if the row were still
    // there.
    c->Text9->setText(QStringLiteral("geral@beta.pt"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    c->Ok_Click();
    EXPECT_FALSE(c->gravado());
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("fornecedor")), "");

    // Opened on a supplier no longer there: said so, and the window does not open.
    auto d = std::make_unique<frmFDadosFornecedor>();
    // abre() is not used here, as it expects Form_Load to succeed.
    d->NFornecedor = 2;
    scriptedHost().expectMessage(MsgAnswer::Ok, MensagemGravacao::TextoEliminado());
    EXPECT_FALSE(d->Form_Load());
    EXPECT_TRUE(scriptedHost().drained());
}
