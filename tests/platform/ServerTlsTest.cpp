// The password of a firm's database server never crosses the network in clear, nor reaches a
// server nobody verified: a go-between on the loopback address that refuses TLS, or takes it with
// a certificate of its own, and asks for the password as it stands, by md5 or by SCRAM is given
// nothing of it, whatever the firm allowed, unless the firm trusted that very certificate; and the
// tests' own server (which offers no TLS) is reached over TCP only where the firm allowed that
// server an unencrypted connection.

#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "support/Intermediario.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslSocket>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace {

using namespace db;
using servidorteste::CertificadoProprio;
using servidorteste::PedidoSenha;
using IntermediarioServidor = servidorteste::Intermediario;

const QString kSemCifraSenha = QStringLiteral("senha-que-nao-passa");

// a, as the address of the firm's server, naming the go-between.
ServerAddress noIntermediario(const IntermediarioServidor &meio, ServerAddress a = {})
{
    a.host = QStringLiteral("127.0.0.1");
    a.port = meio.porta();
    a.database = QStringLiteral("firma");
    a.user = QStringLiteral("brevantix");
    return a;
}

// Opens the go-between as the firm's server at a, the keyring holding its password: the open fails
// naming the server, and nothing of the password reached the go-between, in clear or by md5
// (which is worth the password to whoever holds it). The failure, where it failed.
std::optional<DbError> ligaAoIntermediario(const IntermediarioServidor &meio, ServerAddress a)
{
    a = noIntermediario(meio, std::move(a));
    EXPECT_TRUE(secrets::secretStore().write(a.secretKey(), kSemCifraSenha));
    std::optional<DbError> falha;
    try {
        Database::openServer(a);
        ADD_FAILURE() << "connected to the go-between";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
        EXPECT_TRUE(e.text().contains(QStringLiteral("127.0.0.1:%1").arg(meio.porta()))) << e.text().toStdString();
        falha = e;
    }
    secrets::secretStore().remove(a.secretKey());
    const QByteArray recebido = meio.recebidoDepoisDoPedido();
    EXPECT_FALSE(recebido.contains(kSemCifraSenha.toUtf8())) << recebido.toStdString();
    EXPECT_FALSE(recebido.startsWith('p')) << "no answer to the request: " << recebido.toStdString();
    EXPECT_FALSE(recebido.contains(",p=")) << "no SCRAM proof: " << recebido.toStdString();
    return falha;
}

// Before, with no CA set, the go-between received the keyring's password. Now a server that
// refuses TLS is refused; where the firm allows it no TLS, a request for the password in clear or
// by md5 is refused, and either way the error names the server and the password never went.
TEST(ServidorSemCifra, AGoBetweenRefusingTlsAndAskingThePasswordInClearGetsNothing)
{
    for (const auto &[permitido, md5] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(permitido ? "unencrypted allowed" : "TLS required");
        SCOPED_TRACE(md5 ? "asked by md5" : "asked in clear");
        IntermediarioServidor meio(md5 ? PedidoSenha::PorMd5 : PedidoSenha::EmClaro);
        ServerAddress a;
        a.unencryptedAllowed = permitido;
        const std::optional<DbError> e = ligaAoIntermediario(meio, a);
        if (e && permitido) {
            EXPECT_TRUE(e->detail().contains(QStringLiteral("in clear"))) << e->detail().toStdString();
        }
        EXPECT_EQ(meio.pedidosFeitos() > 0, permitido) << "with TLS required, nothing goes past the refusal of TLS";
    }
}

// The address keeps the firm's allowance, and nothing else turns it on.
TEST(ServidorSemCifra, TheAllowanceTravelsInTheAddressAndIsOffUnlessNamed)
{
    ServerAddress a = ServerAddress::fromText(QStringLiteral("postgresql://obra@servidor.firma.pt/firma"));
    EXPECT_FALSE(a.unencryptedAllowed);
    a.unencryptedAllowed = true;
    EXPECT_TRUE(ServerAddress::fromText(a.toText()).unencryptedAllowed) << a.toText().toStdString();
    // A value it does not know is refused, never read as either.
    EXPECT_THROW(ServerAddress::fromText(QStringLiteral("postgresql://obra@servidor.firma.pt/firma?unencrypted=no")), DbError);
}

// The tests' own server offers no TLS: over TCP it is reached only where the firm allowed it so.
TEST(ServidorSemCifra, TheTestsServerWithoutTlsIsReachedOverTcpOnlyWhereTheFirmAllowedIt)
{
    BVX_PRECISA_SERVIDOR();
    std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    ASSERT_TRUE(loopback->unencryptedAllowed) << "the tests' loopback address carries the allowance";
    ASSERT_TRUE(secrets::secretStore().write(loopback->secretKey(), servidorteste::palavraPasse()));
    EXPECT_TRUE(Database::openServer(*loopback).isOpen());

    ServerAddress semPermissao = *loopback;
    semPermissao.unencryptedAllowed = false;
    try {
        Database::openServer(semPermissao);
        ADD_FAILURE() << "connected over TCP without TLS";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
        EXPECT_TRUE(e.text().contains(QStringLiteral("127.0.0.1"))) << e.text().toStdString();
    }
    secrets::secretStore().remove(loopback->secretKey());
}

// Before, with no CA named for the server, the connection took TLS without checking whose it was:
// a go-between with a certificate of its own that asked for the password in clear received it, and
// one that offered SCRAM bound to its own channel received a proof, made with its own salt and one
// iteration, that a word list breaks; under the firm's allowance without TLS the go-between that
// took TLS received the password in clear. Now a server no CA vouches for is known only by the
// certificate the firm trusted for it, compared before anything of the password leaves, and a
// server whose certificate the firm's CA does not vouch for, for that name, gets nothing: either
// way the connection is refused naming the server and why.
TEST(ServidorSemCifra, AGoBetweenWithACertificateOfItsOwnGetsNothingOfThePassword)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "this machine's Qt has no TLS to play the go-between with";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const CertificadoProprio daqui = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    const CertificadoProprio autoridade = servidorteste::fazCertificado(pasta, QStringLiteral("autoridade.firma"));
    const CertificadoProprio outroNome = servidorteste::fazCertificado(pasta, QStringLiteral("outro.servidor"));
    ASSERT_FALSE(daqui.impressao.isEmpty() || autoridade.impressao.isEmpty() || outroNome.impressao.isEmpty()) << "openssl made no certificate";
    struct Caso
    {
        const char *nome;
        const CertificadoProprio &apresenta;
        QString ca;
        bool permitido; // the firm's allowance without TLS
        PedidoSenha pedido;
        ServerRefusal diz;
    };
    const Caso casos[] = {
        {"no CA named, the password asked in clear", daqui, {}, false, PedidoSenha::EmClaro, ServerRefusal::CertificateUnknown},
        {"no CA named, the password asked by md5", daqui, {}, false, PedidoSenha::PorMd5, ServerRefusal::CertificateUnknown},
        {"no CA named, SCRAM bound to the go-between's own channel", daqui, {}, false, PedidoSenha::ScramPlus, ServerRefusal::CertificateUnknown},
        {"the allowance without TLS, the password asked in clear over TLS", daqui, {}, true, PedidoSenha::EmClaro, ServerRefusal::CertificateUnknown},
        {"the allowance without TLS, SCRAM over TLS", daqui, {}, true, PedidoSenha::ScramPlus, ServerRefusal::CertificateUnknown},
        {"a CA that did not sign its certificate", daqui, autoridade.ficheiro, false, PedidoSenha::EmClaro, ServerRefusal::CertificateRejected},
        {"a certificate made out to another name", outroNome, outroNome.ficheiro, false, PedidoSenha::EmClaro, ServerRefusal::CertificateOther},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        IntermediarioServidor meio(c.pedido, &c.apresenta);
        ServerAddress a;
        a.caFile = c.ca;
        a.unencryptedAllowed = c.permitido;
        const std::optional<DbError> e = ligaAoIntermediario(meio, a);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->serverRefused().kind, c.diz) << e->detail().toStdString();
        EXPECT_EQ(e->serverRefused().user, QStringLiteral("brevantix"));
        if (c.diz == ServerRefusal::CertificateUnknown) {
            EXPECT_EQ(e->serverRefused().certificate, c.apresenta.impressao) << "the certificate presented is named";
        }
        EXPECT_EQ(meio.pedidosFeitos(), 0) << "the go-between never got as far as asking";
    }
}

// The certificate the firm trusted for a server is compared by every connection: the same lets the
// login go on, another is refused naming both fingerprints, before anything of the password goes.
// What the server presents is read without logging in, as the administrator is shown it, and is
// the fingerprint the TLS library's own tool prints for the server's certificate file.
TEST(ServidorSemCifra, TheCertificateTrustedForAServerIsComparedBeforeThePasswordGoes)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "this machine's Qt has no TLS to play the go-between with";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const CertificadoProprio servidor = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    const CertificadoProprio outro = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1-outro"));
    ASSERT_FALSE(servidor.impressao.isEmpty() || outro.impressao.isEmpty()) << "openssl made no certificate";
    ASSERT_NE(servidor.impressao, outro.impressao);
    {
        IntermediarioServidor meio(PedidoSenha::EmClaro, &servidor);
        ServerAddress a = noIntermediario(meio);
        EXPECT_EQ(Database::serverCertificate(a), servidor.impressao);
        EXPECT_EQ(meio.pedidosFeitos(), 0) << "reading the certificate asks for no password";
        // Trusted: the server asks for the password over its verified channel, and is given it.
        a.fingerprint = servidor.impressao;
        ASSERT_TRUE(secrets::secretStore().write(a.secretKey(), kSemCifraSenha));
        EXPECT_THROW(Database::openServer(a), DbError) << "the go-between is no server";
        secrets::secretStore().remove(a.secretKey());
        EXPECT_TRUE(meio.recebidoDepoisDoPedido().contains(kSemCifraSenha.toUtf8()));
    }
    IntermediarioServidor meio(PedidoSenha::EmClaro, &outro);
    ServerAddress a;
    a.fingerprint = servidor.impressao;
    const std::optional<DbError> e = ligaAoIntermediario(meio, a);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->serverRefused().kind, ServerRefusal::CertificateChanged);
    EXPECT_EQ(e->serverRefused().certificate, outro.impressao);
    EXPECT_EQ(e->serverRefused().certificateKept, servidor.impressao);
    EXPECT_EQ(meio.pedidosFeitos(), 0);
}

// Before, a CA file that was not there, or held no certificate, read as a certificate made out to
// another name. Now each is said as what it is, before the server is asked anything.
TEST(ServidorSemCifra, ACaFileMissingOrHoldingNoCertificateIsSaidAsSuch)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile vazio(pasta.filePath(QStringLiteral("vazio.pem")));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.write("nothing of a certificate here\n");
    vazio.close();
    IntermediarioServidor meio(PedidoSenha::EmClaro);
    for (const auto &[ficheiro, diz] : {std::pair{pasta.filePath(QStringLiteral("nao-ha.pem")), ServerRefusal::CaFileMissing},
                                        std::pair{vazio.fileName(), ServerRefusal::CaFileEmpty}}) {
        SCOPED_TRACE(ficheiro.toStdString());
        ServerAddress a;
        a.caFile = ficheiro;
        const std::optional<DbError> e = ligaAoIntermediario(meio, a);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->serverRefused().kind, diz) << e->detail().toStdString();
        EXPECT_EQ(e->serverRefused().caFile, ficheiro);
    }
    EXPECT_EQ(meio.ligacoes(), 0) << "the server is asked nothing";
}

// A firm that names the system's trust store ("system") has the server verified by it: a
// certificate the store holds is let on to the login, one it does not is refused before anything
// goes. The store is the one the TLS library reads, which its variable names here.
TEST(ServidorSemCifra, TheSystemsTrustStoreVerifiesTheServerWhereTheFirmNamesIt)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "this machine's Qt has no TLS to play the go-between with";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const CertificadoProprio servidor = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    const CertificadoProprio outro = servidorteste::fazCertificado(pasta, QStringLiteral("outra.autoridade"));
    ASSERT_FALSE(servidor.impressao.isEmpty() || outro.impressao.isEmpty()) << "openssl made no certificate";
    const QByteArray antes = qgetenv("SSL_CERT_FILE");
    for (const auto &[loja, aceite] : {std::pair{servidor.ficheiro, true}, std::pair{outro.ficheiro, false}}) {
        SCOPED_TRACE(aceite ? "the store holds it" : "the store does not hold it");
        qputenv("SSL_CERT_FILE", loja.toLocal8Bit());
        IntermediarioServidor meio(PedidoSenha::EmClaro, &servidor);
        ServerAddress a = noIntermediario(meio);
        a.caFile = QStringLiteral("system");
        ASSERT_TRUE(secrets::secretStore().write(a.secretKey(), kSemCifraSenha));
        try {
            Database::openServer(a);
            ADD_FAILURE() << "the go-between is no server";
        } catch (const DbError &e) {
            EXPECT_EQ(e.serverRefused().kind == ServerRefusal::CertificateRejected, !aceite) << e.detail().toStdString();
        }
        secrets::secretStore().remove(a.secretKey());
        EXPECT_EQ(meio.pedidosFeitos() > 0, aceite);
    }
    if (antes.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", antes);
}

// The fingerprint travels in the address beside it, in one form however it was typed, and an
// address whose fingerprint is none is refused.
TEST(ServidorSemCifra, TheTrustedFingerprintTravelsInTheAddress)
{
    const QString impressao = QStringLiteral("AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89");
    EXPECT_EQ(normalServerFingerprint(impressao.toLower().remove(QLatin1Char(':'))), impressao);
    EXPECT_TRUE(normalServerFingerprint(QStringLiteral("AB:CD")).isEmpty());
    // A digit of another script, typed or pasted in place of one, is no hexadecimal digit.
    for (const char16_t outro : {u'\u00e9', u'\uff21', u'\u0661'})
        EXPECT_TRUE(normalServerFingerprint(QString(impressao).replace(0, 1, QChar(outro))).isEmpty());
    ServerAddress a = ServerAddress::fromText(QStringLiteral("postgresql://obra@servidor.firma.pt/firma"));
    a.fingerprint = impressao;
    EXPECT_EQ(ServerAddress::fromText(a.toText()).fingerprint, impressao) << a.toText().toStdString();
    EXPECT_THROW(ServerAddress::fromText(QStringLiteral("postgresql://obra@servidor.firma.pt/firma?fingerprint=AB:CD")), DbError);
}

} // namespace
