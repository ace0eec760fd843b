// Every window says a record another user deleted with the one text of the save's message kit
// (common/gravacao/MensagemGravacao): the walk reads the text table for the texts that say a record is gone
// and nothing was saved, and fails on a source that names one of them itself, wherever the number
// stands (a call, a constant, a list or a table of them: the sources as the compiler reads them,
// FontesLidas). A text kept for something else than a stored record the window saves is listed
// with its reason.

#include "FontesLidas.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString eliminadoLe(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The texts kept for a gone thing that is not a stored record the window saves, by number.
const QMap<int, QString> &eliminadoOutros()
{
    static const QMap<int, QString> outros = {
        {6754, QStringLiteral("a list's deletion of a row another user deleted first: nothing was being saved, the list is read again")},
    };
    return outros;
}

// Whether a text (in Portuguese, the table's first language) says a record went, deleted or
// removed, and nothing was saved, or that another user deleted it.
bool eliminadoDiz(const QString &portugues)
{
    static const QRegularExpression foi(QStringLiteral("já não existe|(?<!nada )foi (eliminad|apagad|removid)[oa]|"
                                                       "(eliminad|apagad)[oa] (entretanto )?por outro|eliminou|apagou|"
                                                       "sido (eliminad|apagad|removid)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nada(QStringLiteral("nada foi (gravado|guardado)|não foi gravad|não foram gravad|outro utilizador"),
                                         QRegularExpression::CaseInsensitiveOption);
    return foi.match(portugues).hasMatch() && nada.match(portugues).hasMatch();
}

// The sources, other than the kit's own, that name one of the texts, as "source (text n)".
QStringList eliminadoProprias(const FontesLidas &fontes, const QList<int> &eliminados)
{
    QStringList proprias;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        if (f.key().startsWith(QLatin1String("common/gravacao/MensagemGravacao.")))
            continue;
        for (const int n : eliminados) {
            if (eliminadoOutros().contains(n))
                continue;
            const bool nomeia = std::any_of(f.value().corpos.cbegin(), f.value().corpos.cend(),
                                            [n](const CorpoLido &c) { return c.numeros.contains(n); });
            if (nomeia)
                proprias << QStringLiteral("%1 (text %2)").arg(f.key()).arg(n);
        }
    }
    return proprias;
}

TEST(MensagemEliminado, EveryWindowSaysARecordDeletedMeanwhileWithTheOneText)
{
    QList<int> eliminados;
    for (const QString &linha : eliminadoLe(QStringLiteral(BREVANTIX_RAIZ "/src/common/textos/TabelaTextos.tsv")).split(QLatin1Char('\n'))) {
        if (eliminadoDiz(linha.section(QLatin1Char('\t'), 1).section(QLatin1Char(';'), 0, 0)))
            eliminados << linha.section(QLatin1Char('\t'), 0, 0).toInt();
    }
    ASSERT_TRUE(eliminados.contains(7401)) << "the walk no longer finds the kit's own text";

    const QStringList proprias = eliminadoProprias(FontesDoPrograma(), eliminados);
    EXPECT_TRUE(proprias.isEmpty()) << "say a record is gone with a text of their own, not MensagemGravacao::TextoEliminado():\n"
                                    << proprias.join(QLatin1Char('\n')).toStdString();
    for (auto o = eliminadoOutros().cbegin(); o != eliminadoOutros().cend(); ++o)
        EXPECT_TRUE(eliminados.contains(o.key())) << o.key() << " is listed but no longer says something is gone";
}

TEST(MensagemEliminado, TheWalkFindsTheTextsAndEveryWayOfNamingOne)
{
    struct Frase
    {
        const char *texto;
        bool diz;
    };
    const Frase frases[] = {
        {"O registo foi eliminado por outro utilizador. Nada foi gravado.", true},
        {"O registo foi apagado por outro utilizador entretanto; nada foi gravado.", true},
        {"A obra já não existe: as alterações não foram gravadas.", true},
        {"O registo foi gravado.", false},
        {"Apagar o registo?", false},
        {"Nada foi eliminado. Nada foi gravado.", false},
    };
    for (const Frase &f : frases)
        EXPECT_EQ(eliminadoDiz(QString::fromUtf8(f.texto)), f.diz) << f.texto;

    struct Fonte
    {
        const char *nome;
        const char *texto;
        bool nomeia;
    };
    const Fonte fontes[] = {
        {"Chamada", "QString Traduz(int n);\nQString f() { return Traduz(7401); }\n", true},
        {"Constante", "constexpr int kTexto = 7401;\n", true},
        {"Lista", "constexpr int kTextos[] = {100, 7401};\n", true},
        {"Tabela", "struct Caso { int estado; int texto; };\nconst Caso casos[] = {{1, 100}, {2, 7401}};\n", true},
        {"Comentario", "// 7401 is the kit's text\nconst char *nota = \"7401\";\nint g() { return 7400 + 2; }\n", false},
        {"Listado", "int h() { return 6754; }\n", false},
    };
    QTemporaryDir pasta;
    const QString src = pasta.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/costcontrol"));
    for (const Fonte &f : fontes) {
        QFile ficheiro(src + QStringLiteral("/costcontrol/%1.cpp").arg(QLatin1String(f.nome)));
        ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
        ficheiro.write(f.texto);
    }
    const QStringList proprias = eliminadoProprias(LeFontes(src), {7401, 6754});
    for (const Fonte &f : fontes)
        EXPECT_EQ(proprias.contains(QStringLiteral("costcontrol/%1.cpp (text 7401)").arg(QLatin1String(f.nome))), f.nomeia)
            << f.nome << ": " << proprias.join(QStringLiteral("; ")).toStdString();
    EXPECT_FALSE(proprias.join(QLatin1Char(' ')).contains(QLatin1String("6754")));
}

} // namespace
