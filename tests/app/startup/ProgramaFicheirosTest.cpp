#include "app/startup/ProgramaProcesso.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>

// Every kind of file the desktop entry claims, started as the program's argument (what a
// double-click runs), in the data folder of the example firm: the program starts, shows what
// the file opens, answers the system's request to end and ends cleanly. The sanitizer build runs
// these on its own program.

namespace {

QString ficheirosLe(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The extensions of the types the desktop entry claims, as the MIME package gives their globs.
QStringList ficheirosExtensoesReclamadas()
{
    const QString entrada = ficheirosLe(programaFicheiroDesktop(QStringLiteral("brevantix.desktop")));
    const QString pacote = ficheirosLe(programaFicheiroDesktop(QStringLiteral("brevantix.xml")));
    const QRegularExpressionMatch linha = QRegularExpression(QStringLiteral("^MimeType=(.*)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(entrada);
    QStringList extensoes;
    if (!linha.hasMatch())
        return extensoes;
    for (const QString &tipo : linha.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QRegularExpression glob(QStringLiteral("<mime-type type=\"%1\">.*?<glob pattern=\"\\*\\.([^\"]+)\"")
                                          .arg(QRegularExpression::escape(tipo)),
                                      QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = glob.match(pacote);
        extensoes << (m.hasMatch() ? m.captured(1) : tipo);
    }
    return extensoes;
}

} // namespace

TEST(ProgramaFicheirosTest, EveryFileTypeTheDesktopEntryClaimsOpensFromTheCommandLineAndTheProgramEndsCleanly)
{
    ASSERT_FALSE(programaExecutavel().isEmpty()) << "BREVANTIX_PROGRAMA names the program to start";
    const QStringList reclamadas = ficheirosExtensoesReclamadas();
    ASSERT_FALSE(reclamadas.isEmpty()) << "the desktop entry and the MIME package are written by the build";

    TempDir casa;
    const QProcessEnvironment ambiente = programaAmbiente(casa);
    std::string saida;
    ASSERT_TRUE(programaCorre(ambiente, {}, saida)) << "the first start, which makes the example firm:\n" << saida;
    const QDir obra(casa.path(QStringLiteral("dados/Brevantix/Empresa Exemplo/Obras/Exemplo")));
    ASSERT_TRUE(QFileInfo(obra.filePath(QStringLiteral("orçamento.bvx"))).isFile());

    const auto escreve = [](const QString &caminho, const QByteArray &conteudo) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
        return caminho;
    };
    // The file of each kind a user double-clicks; a kind claimed with no case here fails, so that
    // a type the entry claims is never left untried.
    const std::map<QString, std::function<QString()>> casos = {
        {QStringLiteral("bvx"), [&] { return obra.filePath(QStringLiteral("orçamento.bvx")); }},
        {QStringLiteral("aut"),
         [&] {
             // A crashed process's in-use marker, left beside the file, blocks nothing.
             const QString autos = obra.filePath(QStringLiteral("1.Cliente/9.Autos de Medição/Autos de medição.aut"));
             escreve(autos + QStringLiteral("-lock"), {});
             return autos;
         }},
        {QStringLiteral("mcp"),
         [&] {
             return escreve(obra.filePath(QStringLiteral("2.Fornecimentos/1-Serralharia/Mapa Comparativo.mcp")), {});
         }},
        {QStringLiteral("bc3"),
         [&] {
             return escreve(casa.path(QStringLiteral("transferido/obra.bc3")),
                            "~V|Outro|FIEBDC-3/2020|Outro||ANSI||2||\r\n~C|OBRA##||Obra||||0|\r\n");
         }},
    };
    for (const QString &extensao : reclamadas) {
        SCOPED_TRACE(extensao.toStdString());
        const auto caso = casos.find(extensao);
        ASSERT_NE(caso, casos.end()) << "a type the desktop entry claims with no file to try";
        const QString ficheiro = caso->second();
        ASSERT_TRUE(QFileInfo(ficheiro).isFile());
        EXPECT_TRUE(programaCorre(ambiente, {ficheiro}, saida)) << saida;
        EXPECT_FALSE(QFileInfo::exists(ficheiro + QStringLiteral("-lock"))) << "the file is left held:\n" << saida;
    }
}
