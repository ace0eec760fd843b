#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct GeradorCaso
{
    const char *nome;
    const char *tabela;
    const char *iguais;
    const char *erro; // nullptr: the table is accepted
};

// The generator run as the build runs it, on a table and a list of entries alike of the case's.
QString correGerador(const GeradorCaso &caso, bool &aceite)
{
    QTemporaryDir pasta;
    const auto escreve = [&](const char *nome, const char *conteudo) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return f.fileName();
    };
    const QString tabela = escreve("TabelaTextos.tsv", caso.tabela);
    const QString iguais = escreve("TextosIguais.tsv", caso.iguais);
    QProcess cmake;
    cmake.start(QStringLiteral(BREVANTIX_CMAKE),
                {QStringLiteral("-DTEXT_TABLE_TSV=") + tabela, QStringLiteral("-DTEXT_TABLE_SAME=") + iguais,
                 QStringLiteral("-DTEXT_TABLE_CPP=") + pasta.filePath(QStringLiteral("saida.cpp")), QStringLiteral("-P"),
                 QStringLiteral(BREVANTIX_TEXT_TABLE_SCRIPT)});
    cmake.waitForFinished(-1);
    aceite = cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
    return QString::fromUtf8(cmake.readAllStandardError()).simplified();
}

} // namespace

// A text left in Portuguese in another language stops the build, unless the list beside the
// table says why it reads alike; a reason kept after the entry was translated stops it too.
TEST(TabelaTextosGerador, RefusesAnEntryLeftInPortugueseWithoutAReason)
{
    const GeradorCaso casos[] = {
        {"translated", "1\tSair;Exit;Salir;Quitter\n", "", nullptr},
        {"an unused number", "2\t;;;\n", "", nullptr},
        {"English left as Portuguese", "1\tSair;Exit;Salir;Quitter\n3\tGravar;Gravar;Guardar;Enregistrer\n", "",
         "entry 3 reads in en as in Portuguese"},
        {"French empty", "4\tGravar;Save;Guardar;\n", "", "entry 4 has no fr text"},
        {"alike with its reason", "5\tTotal;Total;Total;Total\n",
         "5\ten\twords the language spells alike\n5\tes\twords the language spells alike\n5\tfr\twords the language spells alike\n",
         nullptr},
        {"one language's reason missing", "5\tTotal;Total;Total;Total\n",
         "5\ten\twords the language spells alike\n5\tfr\twords the language spells alike\n", "entry 5 reads in es as in Portuguese"},
        {"a reason kept after the translation", "6\tGravar;Save;Guardar;Enregistrer\n", "6\ten\tname\n",
         "entry 6 in en no longer reads as its Portuguese"},
        {"a reason without its language", "1\tSair;Exit;Salir;Quitter\n", "1\tname\n", "is not number<TAB>en|es|fr<TAB>reason"},
    };
    for (const GeradorCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        bool aceite = false;
        const QString erro = correGerador(caso, aceite);
        EXPECT_EQ(aceite, caso.erro == nullptr) << erro.toStdString();
        if (caso.erro) {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.erro))) << erro.toStdString();
        }
    }
}
