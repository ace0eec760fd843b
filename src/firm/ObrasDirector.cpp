#include "firm/ObrasDirector.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "firm/BasesFirma.h"
#include "firm/Direitos.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

QStringList ListaObrasDirector;

namespace ObrasDirector {

namespace {

// The cost-control database of the control folder in use, found ignoring case; the path it would
// have when there is none.
QString obrasBaseControlo(bool *existe = nullptr)
{
    const QString nomeBase = NomeBaseControlo.isEmpty() ? QStringLiteral("BREVANTIX.CCUSTOS") : NomeBaseControlo;
    const QString base = BasesFirma::Base(PastaControlo, nomeBase);
    if (existe)
        *existe = BasesFirma::Existe(base);
    return base;
}

} // namespace

bool ExisteBaseControlo()
{
    bool existe = false;
    obrasBaseControlo(&existe);
    return existe;
}

db::AheadRead LeituraDirector()
{
    // The account decides who the director is, not a name the user can type. The director and the
    // works are read in one statement: over an office's link each read is a round trip of the start.
    return {QStringLiteral("SELECT r.nome, o.obra FROM (SELECT nome FROM responsaveis WHERE computador = ? LIMIT 1) r "
                           "LEFT JOIN obras o ON o.estado = ? AND o.donoobra = r.nome ORDER BY o.ID"),
            {FuncoesPublicas::UtilizadorActual(), true}};
}

Director LeDirector()
{
    db::Database controlo = db::Database::open(obrasBaseControlo(), db::Database::Mode::ReadOnly);

    Director director;
    const db::AheadRead leitura = LeituraDirector();
    db::Recordset linhas = controlo.openRecordset(leitura.sql, leitura.params);
    if (linhas.eof())
        return director;
    director.nome = linhas.value(0).toText();
    if (director.nome.isEmpty())
        return director;
    for (; !linhas.eof(); linhas.moveNext()) {
        if (linhas.value(1).isNull())
            continue;
        const QString codigo = linhas.value(1).toText();
        if (codigo.isEmpty() || codigo == QLatin1String("Obra"))
            continue;
        director.obras.append(codigo);
    }
    return director;
}

bool CarregaObrasDirector(QString &dirObraActual)
{
    if (!Direitos::TemAutorizacao(QStringLiteral("Obras-acesso")))
        return false;
    const Director director = LeDirector();
    dirObraActual = director.nome;
    ListaObrasDirector = director.obras;
    return true;
}

QString CondicaoObras(const QString &campo, const QStringList &obras, db::Params &params)
{
    if (obras.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList marcas;
    for (const QString &obra : obras) {
        marcas.append(QStringLiteral("?"));
        params.emplace_back(obra);
    }
    return campo + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace ObrasDirector
