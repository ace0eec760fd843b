#include "app/startup/ProgramaProcesso.h"
#include "app/startup/VersaoPrograma.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// The program asked from a terminal for its help or its version: it answers there, with no display
// and no window, makes nothing in the user's folders and ends on its own. What the help lists is
// what the manual page lists.

namespace {

struct OpcoesSaida
{
    bool terminou = false;
    int codigo = -1;
    QString texto;
};

// The program run in a home of its own without any display, given time to end by itself.
OpcoesSaida opcoesCorre(const TempDir &casa, const QStringList &argumentos)
{
    QProcessEnvironment ambiente = programaAmbiente(casa);
    for (const char *nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        ambiente.remove(QString::fromLatin1(nome));
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.start(programaExecutavel(), argumentos);
    OpcoesSaida saida;
    saida.terminou = programa.waitForFinished(20000);
    if (!saida.terminou) {
        programa.kill();
        programa.waitForFinished(5000);
    }
    saida.codigo = programa.exitCode();
    saida.texto = QString::fromLocal8Bit(programa.readAllStandardOutput());
    return saida;
}

// The options, keywords and file kinds the manual page lists, as its source writes them.
QSet<QString> opcoesDaPagina()
{
    QFile f(programaFicheiroDesktop(QStringLiteral("brevantix.1")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> itens;
    QString seccao;
    static const QRegularExpression opcao(QStringLiteral(R"((?:\\-)+[a-z](?:[a-z]|\\-)*)"));
    static const QRegularExpression palavra(QStringLiteral(R"(^\.BR (\w+) [,.]$)"));
    static const QRegularExpression tipo(QStringLiteral(R"(^\.B (\.[a-z0-9]+)$)"));
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1String(".SH ")))
            seccao = linha.mid(4);
        if (seccao == QLatin1String("OPTIONS") && linha.startsWith(QLatin1String(".B"))) {
            for (const QRegularExpressionMatch &m : opcao.globalMatch(linha))
                itens << m.captured().replace(QLatin1String("\\-"), QLatin1String("-"));
        } else if (seccao == QLatin1String("KEYWORDS")) {
            if (const QRegularExpressionMatch m = palavra.match(linha); m.hasMatch())
                itens << m.captured(1);
        } else if (seccao.contains(QLatin1String("FILES IT OPENS"))) {
            if (const QRegularExpressionMatch m = tipo.match(linha); m.hasMatch())
                itens << m.captured(1);
        }
    }
    return itens;
}

} // namespace

TEST(ProgramaOpcoesTest, TheHelpListsWhatTheManualPageListsAndTheVersionIsTheProgramsAndBothEnd)
{
    const QSet<QString> pagina = opcoesDaPagina();
    ASSERT_GE(pagina.size(), 18) << "the build writes the manual page";
    TempDir casa;
    const OpcoesSaida ajuda = opcoesCorre(casa, {QStringLiteral("--help")});
    ASSERT_TRUE(ajuda.terminou) << "the help ends the program";
    EXPECT_EQ(ajuda.codigo, 0);
    for (const QString &item : pagina)
        EXPECT_TRUE(ajuda.texto.contains(item)) << item.toStdString() << " is missing from:\n" << ajuda.texto.toStdString();
    // Nothing the page does not list: each option and file kind of the help is on it.
    static const QRegularExpression proprio(QStringLiteral(R"((?:^|[\s,])(--?[a-z][a-z-]*|\.[a-z0-9]+)(?=[\s,]))"));
    for (const QRegularExpressionMatch &m : proprio.globalMatch(ajuda.texto))
        EXPECT_TRUE(pagina.contains(m.captured(1))) << m.captured(1).toStdString() << " is not on the manual page";

    const OpcoesSaida curta = opcoesCorre(casa, {QStringLiteral("-h")});
    ASSERT_TRUE(curta.terminou);
    EXPECT_EQ(curta.texto, ajuda.texto);
    const OpcoesSaida versao = opcoesCorre(casa, {QStringLiteral("--version")});
    ASSERT_TRUE(versao.terminou);
    EXPECT_EQ(versao.codigo, 0);
    EXPECT_EQ(versao.texto, QStringLiteral("Brevantix %1\n").arg(VersaoPrograma::Texto()));
    EXPECT_TRUE(QDir(casa.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing is made in the user's folders";
}

// The help speaks the language the user chose in the program.
TEST(ProgramaOpcoesTest, TheHelpIsInTheUsersLanguage)
{
    TempDir casa;
    ASSERT_TRUE(programaDefinicoes(casa, "[Settings]\nLinguagem=1\n"));
    const OpcoesSaida ajuda = opcoesCorre(casa, {QStringLiteral("--help")});
    ASSERT_TRUE(ajuda.terminou);
    EXPECT_TRUE(ajuda.texto.startsWith(QStringLiteral("Utilização: brevantix"))) << ajuda.texto.toStdString();
    EXPECT_TRUE(ajuda.texto.contains(QStringLiteral("\nOpções:\n")));
}
