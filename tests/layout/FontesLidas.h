#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The sources as the compiler reads them, through the include check's reader (clang's parser over
// the build's units): by path under src, each body (a function, or a variable of namespace or class
// scope) with the texts and numbers written in it, in order, a constant's texts standing where it
// is named; and each class with its direct bases, by qualified name. Comments and the way a
// statement is broken over lines or statements change nothing.
// A call a literal text is an argument of, by qualified name, and whether it asks the user (it
// reaches the dialog host or runs a dialog, as the include check's third rule tells).
struct ChamadaLida
{
    QString nome;
    bool pergunta = false;
};

// A literal text written in a body, with the calls it stands in: the one it is an argument of
// first, then the calls around that one, as far as the statement or a lambda's body.
struct LiteralLido
{
    QString texto;
    int linha = 0;
    QList<ChamadaLida> chamadas;
};

struct CorpoLido
{
    QString nome; // qualified: "CreditosObra::Creditos::Le"
    int linha = 0;
    QStringList textos;
    QList<qint64> numeros;
    QList<LiteralLido> literais;
};

struct ClasseLida
{
    QString nome;
    QStringList bases;
};

struct FonteLida
{
    std::vector<CorpoLido> corpos;
    std::vector<ClasseLida> classes;
};

using FontesLidas = QMap<QString, FonteLida>;

// The program's sources: what the check kept in the build folder on its last run over the tree,
// or, when a source or the reader is newer than that, a new reading. Throws std::runtime_error
// when the reader cannot run.
const FontesLidas &FontesDoPrograma();

// A small tree's sources (a test's fixture: "<pasta>/src/..."), read with the flags of a plain build.
FontesLidas LeFontes(const QString &pastaSrc);
// The sources of a folder the build compiles (a walk's fixture compiled into its test), read with
// the build's own flags.
FontesLidas LeFontesDaConstrucao(const QString &pasta);
// A walk's fixture source: its path under src, its text, and whether the walk must name it.
struct FonteDeCaso
{
    const char *ficheiro;
    const char *texto;
    bool achada;
};

// The sources of a small tree the test gives, written in a folder of its own and read.
FontesLidas LeFontesDeCaso(const std::vector<FonteDeCaso> &fontes);
// Fails each fixture source that the walk's findings ("path:…" or "path: …") name when it must
// not, or do not name when it must.
void EsperaAchadas(const std::vector<FonteDeCaso> &fontes, const QStringList &achadas);
