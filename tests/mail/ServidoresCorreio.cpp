#include "ServidoresCorreio.h"

#include "mail/clsSendMail.h"
#include "platform/net/ResolverConfiguration.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int EsperaArranqueMs = 20000;

// The interpreter that has aiosmtpd: the system's own, where the package manager installs it, or
// the first python3 on the path.
QString interpretePython()
{
    static const QString escolhido = [] {
        QStringList candidatos{QStringLiteral("/usr/bin/python3")};
        const QString noCaminho = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!noCaminho.isEmpty())
            candidatos << noCaminho;
        for (const QString &candidato : std::as_const(candidatos)) {
            QProcess prova;
            prova.start(candidato, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
            if (prova.waitForFinished(10000) && prova.exitStatus() == QProcess::NormalExit && prova.exitCode() == 0)
                return candidato;
        }
        return QString();
    }();
    return escolhido;
}

// Ends a server the test started, by its process id.
void terminaProcesso(QProcess &processo)
{
    if (processo.state() == QProcess::NotRunning)
        return;
    processo.closeWriteChannel();
    processo.terminate();
    if (!processo.waitForFinished(3000)) {
        processo.kill();
        processo.waitForFinished(3000);
    }
}

QByteArray palavra(quint16 valor)
{
    QByteArray b;
    b.append(static_cast<char>(valor >> 8));
    b.append(static_cast<char>(valor & 0xFF));
    return b;
}

} // namespace

EventosCorreio::EventosCorreio(clsSendMail &correio)
{
    QObject::connect(&correio, &clsSendMail::Status, [this](const QString &texto) { estados << texto; });
    QObject::connect(&correio, &clsSendMail::Progress, [this](int p) { progresso << p; });
    QObject::connect(&correio, &clsSendMail::SendSuccesful, [this] { ++sucessos; });
    QObject::connect(&correio, &clsSendMail::SendFailed, [this](const QString &texto) { falhas << texto; });
}

quint16 portaLivre()
{
    QUdpSocket udp;
    udp.bind(QHostAddress::LocalHost, 0);
    return udp.localPort();
}

// ---- the fixture script's SMTP server ----

ServidorSmtpReal::ServidorSmtpReal(bool tls, const QString &utilizador, const QString &palavraPasse, bool smtpUtf8,
                                   bool tlsImplicito, const QStringList &opcoes)
{
    const QString python = interpretePython();
    if (python.isEmpty()) {
        m_erro = QStringLiteral("no python3 with aiosmtpd (scripts/setup installs it)");
        return;
    }
    QStringList argumentos{QStringLiteral(BREVANTIX_MAIL_FIXTURES "/servidor_smtp.py"), QStringLiteral("--spool"),
                           m_pasta.path()};
    if (tls)
        argumentos << (tlsImplicito ? QStringLiteral("--implicit-tls") : QStringLiteral("--tls")) << QStringLiteral("--user") << utilizador << QStringLiteral("--password")
                   << palavraPasse;
    if (smtpUtf8)
        argumentos << QStringLiteral("--smtputf8");
    argumentos << opcoes;
    m_processo.start(python, argumentos);
    const QDeadlineTimer limite(EsperaArranqueMs);
    QByteArray saida;
    while (!limite.hasExpired() && !saida.contains('\n') && m_processo.state() != QProcess::NotRunning) {
        m_processo.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limite.remainingTime())));
        saida += m_processo.readAllStandardOutput();
    }
    if (saida.startsWith("PORT "))
        m_porta = static_cast<quint16>(saida.mid(5).trimmed().toUInt());
    if (m_porta == 0)
        m_erro = QStringLiteral("the SMTP fixture did not start: ") + QString::fromLocal8Bit(m_processo.readAllStandardError());
}

ServidorSmtpReal::~ServidorSmtpReal()
{
    terminaProcesso(m_processo);
}

QList<ServidorSmtpReal::Mensagem> ServidorSmtpReal::mensagens() const
{
    QList<Mensagem> lista;
    for (int k = 1;; ++k) {
        QFile envelope(m_pasta.filePath(QStringLiteral("%1.env").arg(k)));
        QFile conteudo(m_pasta.filePath(QStringLiteral("%1.eml").arg(k)));
        if (!envelope.open(QIODevice::ReadOnly) || !conteudo.open(QIODevice::ReadOnly))
            return lista;
        lista << Mensagem{QString::fromUtf8(envelope.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                          conteudo.readAll()};
    }
}

QJsonObject lidaPorUmLeitor(const QByteArray &mensagem)
{
    const QString python = interpretePython();
    if (python.isEmpty())
        return {};
    QProcess leitor;
    leitor.start(python, {QStringLiteral(BREVANTIX_MAIL_FIXTURES "/le_mensagem.py")});
    leitor.write(mensagem);
    leitor.closeWriteChannel();
    if (!leitor.waitForFinished(EsperaArranqueMs) || leitor.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(leitor.readAllStandardOutput()).object();
}

QStringList ServidorSmtpReal::tentativasDeLogin() const
{
    QFile registo(m_pasta.filePath(QStringLiteral("auth.log")));
    if (!registo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(registo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// ---- dnsmasq ----

ServidorDns::ServidorDns()
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("dnsmasq"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    const QString programaNoCaminho = QStandardPaths::findExecutable(QStringLiteral("dnsmasq"));
    const QString executavel = programaNoCaminho.isEmpty() ? programa : programaNoCaminho;
    if (executavel.isEmpty()) {
        m_erro = QStringLiteral("dnsmasq is not installed (scripts/setup installs it)");
        return;
    }
    // A port found free may be taken before dnsmasq binds it: a few tries.
    for (int tentativa = 0; tentativa < 5 && m_porta == 0; ++tentativa) {
        const quint16 porta = portaLivre();
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        m_processo.start(executavel, {QStringLiteral("--keep-in-foreground"), QStringLiteral("--conf-file=/dev/null"),
                                      QStringLiteral("--no-resolv"), QStringLiteral("--no-hosts"),
                                      QStringLiteral("--no-poll"), QStringLiteral("--pid-file"),
                                      QStringLiteral("--listen-address=127.0.0.1"), QStringLiteral("--bind-interfaces"),
                                      QStringLiteral("--port=%1").arg(porta), QStringLiteral("--log-facility=-"),
                                      QStringLiteral("--mx-host=firm.test,localhost,10"),
                                      QStringLiteral("--host-record=sub.firm.test,127.0.0.1"),
                                      QStringLiteral("--local=/test/")});
        const QDeadlineTimer limite(EsperaArranqueMs);
        QByteArray saida;
        while (!limite.hasExpired() && !saida.contains("started") && m_processo.state() != QProcess::NotRunning) {
            m_processo.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limite.remainingTime())));
            saida += m_processo.readAll();
        }
        if (saida.contains("started") && m_processo.state() == QProcess::Running) {
            m_porta = porta;
        } else {
            m_erro = QStringLiteral("dnsmasq did not start: ") + QString::fromLocal8Bit(saida);
            terminaProcesso(m_processo);
        }
    }
}

ServidorDns::~ServidorDns()
{
    terminaProcesso(m_processo);
}

// ---- the scripted SMTP server ----

ServidorSmtpFalso::ServidorSmtpFalso()
{
    QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
        QTcpSocket *socket = m_servidor.nextPendingConnection();
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray chegado = socket->readAll();
            m_recebido += chegado;
            m_pendente += chegado;
            for (qsizetype fim = m_pendente.indexOf("\r\n"); fim >= 0; fim = m_pendente.indexOf("\r\n")) {
                const QByteArray linha = m_pendente.left(fim);
                m_pendente.remove(0, fim + 2);
                trataLinha(socket, linha);
            }
            // A TLS record never holds a byte an SMTP line may hold.
            if (m_aposStartTls && chegado.contains('\x16'))
                socket->abort();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (!saudacao.isEmpty())
            responde(socket, saudacao);
    });
    m_servidor.listen(QHostAddress::LocalHost);
}

void ServidorSmtpFalso::responde(QTcpSocket *socket, const QByteArray &resposta)
{
    if (!umBytePorSegmento) {
        socket->write(resposta);
        return;
    }
    // Each byte its own segment, a millisecond apart.
    auto *bytes = new QByteArray(resposta);
    auto *relogio = new QTimer(socket);
    QObject::connect(relogio, &QTimer::timeout, socket, [socket, bytes, relogio] {
        if (bytes->isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
            relogio->stop();
            relogio->deleteLater();
            delete bytes;
            return;
        }
        socket->write(bytes->left(1));
        socket->flush();
        bytes->remove(0, 1);
    });
    relogio->start(1);
}

void ServidorSmtpFalso::trataLinha(QTcpSocket *socket, const QByteArray &linha)
{
    if (m_emDados) {
        if (linha == ".") {
            m_emDados = false;
            if (++m_mensagens != calaNaMensagem)
                responde(socket, "250 2.0.0 Queued\r\n");
        } else {
            m_dados += linha + "\r\n";
        }
        return;
    }
    m_comandos << linha;
    if (m_passoLogin > 0) {
        responde(socket, m_passoLogin++ == 1 ? QByteArray("334 UGFzc3dvcmQ6\r\n")
                                             : "235 2.7.0 Authentication successful\r\n" + aposLoginAceite);
        if (m_passoLogin > 2)
            m_passoLogin = 0;
        return;
    }
    const QByteArray verbo = linha.left(linha.indexOf(' ') < 0 ? linha.size() : linha.indexOf(' ')).toUpper();
    if (verbo == "EHLO" || verbo == "HELO") {
        responde(socket, respostaOla);
    } else if (verbo == "AUTH") {
        if (respostaAuth.isEmpty())
            return;
        m_passoLogin = 1;
        responde(socket, respostaAuth);
    } else if (verbo == "STARTTLS" && !respostaStartTls.isEmpty()) {
        m_aposStartTls = true;
        responde(socket, respostaStartTls);
    } else if (verbo == "MAIL") {
        responde(socket, respostaRemetente);
    } else if (verbo == "RCPT") {
        const bool recusado = !destinatarioRecusado.isEmpty() && linha.contains(QByteArray("<" + destinatarioRecusado + ">"));
        responde(socket, recusado ? QByteArray("550 5.1.1 Mailbox unavailable\r\n") : respostaDestinatario);
    } else if (verbo == "DATA") {
        m_emDados = true;
        responde(socket, "354 End data with <CR><LF>.<CR><LF>\r\n");
    } else if (verbo == "QUIT") {
        responde(socket, "221 2.0.0 Bye\r\n");
        socket->disconnectFromHost();
    } else {
        responde(socket, "502 5.5.2 Error: command not recognized\r\n");
    }
}

// ---- the man in the middle ----

Intermediario::Intermediario(quint16 portaServidor, Modo modo) : m_portaServidor(portaServidor), m_modo(modo)
{
    QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
        QTcpSocket *cliente = m_servidor.nextPendingConnection();
        auto *servidor = new QTcpSocket(cliente);
        auto *pendente = new QByteArray;
        // Once STARTTLS is answered the bytes are TLS: they pass as they come.
        auto *emBruto = new bool(false);
        auto *pediuTls = new bool(false);
        QObject::connect(cliente, &QObject::destroyed, [pendente, emBruto, pediuTls] {
            delete pendente;
            delete emBruto;
            delete pediuTls;
        });
        QObject::connect(cliente, &QTcpSocket::readyRead, cliente, [this, cliente, servidor, pediuTls] {
            const QByteArray bytes = cliente->readAll();
            if (bytes.toUpper().startsWith("STARTTLS"))
                *pediuTls = true;
            m_recebido += bytes;
            servidor->write(bytes);
        });
        // The server's lines are passed whole, so that the one to change is seen whole.
        QObject::connect(servidor, &QTcpSocket::readyRead, cliente, [this, cliente, servidor, pendente, emBruto, pediuTls] {
            *pendente += servidor->readAll();
            if (*emBruto) {
                cliente->write(*pendente);
                pendente->clear();
                return;
            }
            for (qsizetype fim = pendente->indexOf("\r\n"); fim >= 0 && !*emBruto; fim = pendente->indexOf("\r\n")) {
                QByteArray linha = pendente->left(fim + 2);
                pendente->remove(0, fim + 2);
                if (m_modo == Modo::RetiraStartTls && linha.toUpper() == "250-STARTTLS\r\n") {
                    linha = "250-AUTH LOGIN\r\n";
                    m_mudou = true;
                } else if (m_modo == Modo::PedidoAposStartTls && *pediuTls && linha.startsWith("220")) {
                    linha += "334 UGFzc3dvcmQ6\r\n";
                    m_mudou = true;
                    *emBruto = true;
                }
                cliente->write(linha);
            }
            if (*emBruto && !pendente->isEmpty()) {
                cliente->write(*pendente);
                pendente->clear();
            }
        });
        QObject::connect(servidor, &QTcpSocket::disconnected, cliente, &QTcpSocket::disconnectFromHost);
        QObject::connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
        servidor->connectToHost(QHostAddress::LocalHost, m_portaServidor);
    });
    m_servidor.listen(QHostAddress::LocalHost);
}

ResolvedorDeTeste::ResolvedorDeTeste(quint16 porta, const QString &dominio)
{
    net::setResolverConfiguration(net::ResolverConfiguration{{{QStringLiteral("127.0.0.1"), porta}}, dominio});
}

ResolvedorDeTeste::~ResolvedorDeTeste()
{
    net::setResolverConfiguration(net::ResolverConfiguration{});
}

// ---- the scripted DNS server ----

RespondedorDns::RespondedorDns(Resposta resposta) : m_resposta(std::move(resposta))
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    m_outra.bind(QHostAddress::LocalHost, 0);
    QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram pergunta = m_socket.receiveDatagram();
            ++m_perguntas;
            for (const Envio &envio : m_resposta(pergunta.data()))
                (envio.deOutraPorta ? m_outra : m_socket)
                    .writeDatagram(envio.datagrama, pergunta.senderAddress(), static_cast<quint16>(pergunta.senderPort()));
        }
    });
}

namespace MensagemDns {

QByteArray cabecalhoResposta(const QByteArray &pergunta, quint16 respostas, int codigo)
{
    QByteArray r = pergunta.left(2);
    r.append('\x81');
    r.append(static_cast<char>(0x80 | codigo));
    r += palavra(1) + palavra(respostas) + palavra(0) + palavra(0);
    r += pergunta.mid(12);
    return r;
}

QByteArray nome(const QString &dominio)
{
    QByteArray n;
    for (const QString &rotulo : dominio.split(QLatin1Char('.'))) {
        n.append(static_cast<char>(rotulo.size()));
        n += rotulo.toLatin1();
    }
    n.append('\0');
    return n;
}

QByteArray registo(const QByteArray &dono, quint16 tipo, const QByteArray &dados)
{
    return dono + palavra(tipo) + palavra(1) + palavra(0) + palavra(3600) + palavra(static_cast<quint16>(dados.size())) + dados;
}

QByteArray dadosMX(quint16 preferencia, const QByteArray &nomeCodificado)
{
    return palavra(preferencia) + nomeCodificado;
}

QByteArray ponteiro(int posicao)
{
    return palavra(static_cast<quint16>(0xC000 | posicao));
}

} // namespace MensagemDns
