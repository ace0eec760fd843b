/*
 * Turns a typed password into one canonical number text, and reads, compares and writes the
 * password file that lies beside a price database. Confere and Grava expect the text that
 * NumeroCanonico gives, because the hash is taken over characters: "1,50" and "1.5" must become
 * the same text first. Le sorts the file into one of four forms, and Confere compares in the way
 * that form needs.
 */
#include "budget/pricedb/FicheiroPassword.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/fs/WholeFile.h"
#include "platform/secrets/SecretHash.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace FicheiroPassword {

namespace {

const QByteArray kMarcaPassword = QByteArrayLiteral("BVXPSW1");
constexpr qint64 kTamanhoAntigo = 32;
// Far more than any file of ours: a bigger one is not read at all.
constexpr qint64 kTamanhoMaximoPassword = 4096;

// Tests the shape only: four parts between '$' signs, beginning with the method's name.
bool pareceHashGuardado(const QString &texto)
{
    const QStringList partes = texto.split(QLatin1Char('$'));
    return partes.size() == 4 && partes[0] == QLatin1String("pbkdf2-sha256") && !partes[2].isEmpty()
           && !partes[3].isEmpty();
}

} // namespace

QString Caminho(const QString &caminhoBaseDados)
{
    if (caminhoBaseDados.endsWith(QLatin1String(".bdd"), Qt::CaseInsensitive))
        return caminhoBaseDados.left(caminhoBaseDados.size() - 4) + QStringLiteral(".psw");
    return caminhoBaseDados + QStringLiteral(".psw");
}

std::optional<QString> NumeroCanonico(const QString &texto, QChar separadorDecimal)
{
    const QString limpo = texto.trimmed();
    QString separadores = QStringLiteral(".");
    // The separator goes inside a character class of the pattern, so it is escaped; a comma gives
    // a class of "." and ",".
    if (separadorDecimal != QLatin1Char('.'))
        separadores += QRegularExpression::escape(QString(separadorDecimal));
    const QRegularExpression forma(
        QStringLiteral("^[+-]?(?:[0-9]+(?:[%1][0-9]*)?|[%1][0-9]+)(?:[eE][+-]?[0-9]+)?$").arg(separadores));
    if (!forma.match(limpo).hasMatch())
        return std::nullopt;
    QByteArray numero = limpo.toLatin1();
    // std::from_chars knows only "." as decimal separator, whatever the regional settings, and
    // takes no leading "+", which is skipped below.
    for (char &c : numero)
        if (c == char(separadorDecimal.toLatin1()))
            c = '.';
    const char *inicio = numero.constData();
    if (*inicio == '+')
        ++inicio;
    double valor = 0;
    const auto [fim, erro] = std::from_chars(inicio, numero.constData() + numero.size(), valor);
    // A number too large for a double, such as 1e999, ends here.
    if (erro != std::errc() || fim != numero.constData() + numero.size() || !std::isfinite(valor))
        return std::nullopt;
    if (valor == 0)
        valor = 0; // -0 is 0
    char texto_[64];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // double: 1.50 becomes "1.5".
    const auto escrito = std::to_chars(texto_, texto_ + sizeof texto_, valor);
    return QString::fromLatin1(texto_, int(escrito.ptr - texto_));
}

std::optional<QString> NumeroCanonico(const QString &texto)
{
    const QString decimal = FuncoesPublicas::regionalSettings().decimalPoint();
    return NumeroCanonico(texto, decimal.isEmpty() ? QChar(QLatin1Char('.')) : decimal.front());
}

Conteudo Le(const QString &caminho)
{
    Conteudo c;
    const QFileInfo info(caminho);
    // A link whose target is gone does not count as existing, yet something is there: it goes on
    // and comes out as Ilegivel, not as Inexistente.
    if (!info.exists() && !info.isSymLink())
        return c;
    c.forma = Conteudo::Forma::Ilegivel;
    if (!info.isFile() || info.size() > kTamanhoMaximoPassword)
        return c;
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::ReadOnly))
        return c;
    const QByteArray dados = ficheiro.read(kTamanhoMaximoPassword + 1);
    if (dados.size() == kTamanhoAntigo) {
        // The third double starts after two of 8 bytes each, at 2 x 8 = 16.
        const quint64 bits = qFromLittleEndian<quint64>(dados.constData() + 16);
        c.forma = Conteudo::Forma::Antiga;
        c.antiga = std::bit_cast<double>(bits);
        return c;
    }
    const QList<QByteArray> linhas = dados.split('\n');
    // Trimming lets lines that end in CR LF pass. The newline Grava writes last gives an empty
    // third piece, hence "at least 2".
    if (linhas.size() >= 2 && linhas[0].trimmed() == kMarcaPassword) {
        const QString hash = QString::fromLatin1(linhas[1].trimmed());
        if (pareceHashGuardado(hash)) {
            c.forma = Conteudo::Forma::Protegida;
            c.hash = hash;
        }
    }
    return c;
}

bool Confere(const Conteudo &conteudo, const QString &canonico)
{
    switch (conteudo.forma) {
    case Conteudo::Forma::Inexistente:
        return canonico == QLatin1String("0");
    case Conteudo::Forma::Antiga: {
        bool ok = false;
        const double valor = canonico.toDouble(&ok);
        // The older form holds a double, so numbers are compared here and not texts.
        return ok && valor == conteudo.antiga;
    }
    case Conteudo::Forma::Protegida:
        return secrets::matchesHash(canonico, conteudo.hash);
    case Conteudo::Forma::Ilegivel:
        break;
    }
    return false;
}

fs::WriteResult Grava(const QString &caminho, const QString &canonico)
{
    const QByteArray conteudo = kMarcaPassword + '\n' + secrets::hashSecret(canonico).toLatin1() + '\n';
    return fs::writeWhole(caminho, conteudo);
}

} // namespace FicheiroPassword
