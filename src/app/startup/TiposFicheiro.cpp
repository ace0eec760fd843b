#include "app/startup/TiposFicheiro.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <QFile>
#include <QFileInfo>

namespace TiposFicheiro {

namespace {

struct Tipo
{
    const char *extensao;
    const char *familia;
    int descricao; // text-table entry
    bool abre;
    const char *assinatura = "";
};

// FIEBDC-3 files are exchanged with other programs and open through the import, which makes a
// budget of their own; every such file starts with its version record.
constexpr Tipo tiposLista[] = {
    {".bvx", "brevantix", 17400, true},
    {".aut", "brevantix-autos", 17401, true},
    {".mcp", "brevantix-mapas", 17402, true},
    // Plans of this kind show their picture, but no part of the program opens one: the desktop
    // is not told to hand them to it.
    {".lastp", "brevantix-lastplanner", 17403, false},
    {".bdd", "brevantixicons", 17404, false},
    {".psw", "brevantixicons", 17404, false},
    {".bc3", "fiebdc", 17405, true, "~V|"},
};

// The language codes of the text table's languages, in its order after Portuguese.
constexpr const char *tiposIdiomas[] = {"pt", "en", "es", "fr"};

QString tiposNoIdioma(int numero, float idioma)
{
    const float actual = IdiomaActual;
    IdiomaActual = idioma;
    const QString texto = Linguagens2::Traduz(numero);
    IdiomaActual = actual;
    return texto;
}

} // namespace

QList<shell::FileType> Tipos(const QString &icone)
{
    QList<shell::FileType> lista;
    for (const Tipo &t : tiposLista) {
        shell::FileType tipo;
        tipo.extension = QString::fromLatin1(t.extensao);
        tipo.className = QString::fromLatin1(t.familia);
        tipo.description = Linguagens2::Traduz(t.descricao);
        tipo.iconPath = icone;
        tipo.opens = t.abre;
        tipo.magic = QByteArray(t.assinatura);
        for (int i = 0; i < 4; ++i)
            tipo.translations.append({QString::fromLatin1(tiposIdiomas[i]), tiposNoIdioma(t.descricao, float(i + 1))});
        lista.append(tipo);
    }
    return lista;
}

QStringList TiposQueAbrem()
{
    QStringList tipos;
    for (const shell::FileType &tipo : Tipos(QString())) {
        if (tipo.opens)
            tipos << shell::mimeTypeName(tipo);
    }
    return tipos;
}

QString ExtensaoDoFicheiro(const QString &caminho)
{
    const QString sufixo = u'.' + QFileInfo(caminho).suffix();
    for (const Tipo &t : tiposLista) {
        if (sufixo.compare(QLatin1String(t.extensao), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.extensao);
    }
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::ReadOnly))
        return {};
    const QByteArray inicio = ficheiro.read(16);
    for (const Tipo &t : tiposLista) {
        if (*t.assinatura && inicio.startsWith(t.assinatura))
            return QString::fromLatin1(t.extensao);
    }
    return {};
}

} // namespace TiposFicheiro
