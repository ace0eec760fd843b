// Every window says a record another user deleted with the one text of the save's message kit
// (common/MensagemGravacao): the walk reads the text table for the texts that say a record is gone
// and nothing was saved, and fails on a source that shows one of them itself. A text kept for
// something else than a stored record the window saves is listed with its reason.

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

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

TEST(MensagemEliminado, EveryWindowSaysARecordDeletedMeanwhileWithTheOneText)
{
    const QString raiz = QStringLiteral(BREVANTIX_RAIZ "/src/");
    // The table's texts (in Portuguese, the first language) that say a record went and nothing
    // was saved, or that another user deleted it.
    static const QRegularExpression foi(QStringLiteral("já não existe|(?<!nada )foi eliminad[oa]|eliminad[oa] (entretanto )?por outro|"
                                                       "eliminou|sido eliminad|foi removid[oa]"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nada(QStringLiteral("nada foi (gravado|guardado)|não foi gravad|não foram gravad|outro utilizador"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<int> eliminados;
    for (const QString &linha : eliminadoLe(raiz + QStringLiteral("common/textos/TabelaTextos.tsv")).split(QLatin1Char('\n'))) {
        const QString portugues = linha.section(QLatin1Char('\t'), 1).section(QLatin1Char(';'), 0, 0);
        if (foi.match(portugues).hasMatch() && nada.match(portugues).hasMatch())
            eliminados << linha.section(QLatin1Char('\t'), 0, 0).toInt();
    }
    ASSERT_TRUE(eliminados.contains(7401)) << "the walk no longer finds the kit's own text";

    QStringList proprias;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString nome = caminho.mid(raiz.size());
        if (nome.startsWith(QLatin1String("common/MensagemGravacao.")))
            continue;
        const QString fonte = eliminadoLe(caminho);
        for (const int n : eliminados) {
            if (eliminadoOutros().contains(n))
                continue;
            // Named directly, or as the value of a constant.
            const QRegularExpression uso(QStringLiteral(R"(Traduz\(\s*%1\s*\)|=\s*%1\s*;)").arg(n));
            if (fonte.contains(uso))
                proprias << QStringLiteral("%1 (text %2)").arg(nome).arg(n);
        }
    }
    EXPECT_TRUE(proprias.isEmpty()) << "say a record is gone with a text of their own, not MensagemGravacao::TextoEliminado():\n"
                                    << proprias.join(QLatin1Char('\n')).toStdString();
    for (auto o = eliminadoOutros().cbegin(); o != eliminadoOutros().cend(); ++o)
        EXPECT_TRUE(eliminados.contains(o.key())) << o.key() << " is listed but no longer says something is gone";
}

} // namespace
