// The walk over the writers that reach a second firm database (LugarBasesTest) reads these as it
// reads the program: each "Proprio" writes and names another firm database's schema of its own, in
// one ordinary way, and must be found; each "Pergunta" reaches it through Database::attach, or
// names it without writing, and must not be. Compiled into the test, never called.

#include "firm/BasesFirma.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <functional>

namespace casosescritores {

void ProprioDoEndereco(db::Database &base, const QString &outra)
{
    const QString esquema = db::ServerAddress::fromText(outra).schema;
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1.obrasadj (obraadj) VALUES (?)").arg(esquema), {QStringLiteral("26001")});
}

void ProprioDoNome(db::Database &base)
{
    base.execute(db::Replacement::upkeep("a fixture"), QStringLiteral("DELETE FROM %1.obrasadj").arg(BasesFirma::EsquemaDe(QStringLiteral("carvelo.obrasadj"))));
}

void casosGrava(db::Database &base, const QString &tabela)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (obraadj) VALUES (?)").arg(tabela), {QStringLiteral("26001")});
}

void ProprioPorOutraFuncao(db::Database &base, const QString &outra)
{
    casosGrava(base, db::ServerAddress::fromText(outra).schema + QStringLiteral(".obrasadj"));
}

void ProprioNumaGravacao(db::Database &base, db::LoadedRecord &registo, const QString &outra)
{
    const QString esquema = db::ServerAddress::fromText(outra).schema;
    registo.save(base, {}, [&](db::Database &b, const db::Value &) {
        b.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1.obrasadj (obraadj) VALUES (?)").arg(esquema), {QStringLiteral("26001")});
    });
}

void PerguntaAnexa(db::Database &base, const QString &outra)
{
    const QString nome = base.attach(outra, QStringLiteral("adj"));
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1.obrasadj (obraadj) VALUES (?)").arg(nome), {QStringLiteral("26001")});
    base.detach(nome);
}

QString PerguntaSoNomeia(const QString &outra)
{
    return db::ServerAddress::fromText(outra).schema;
}

} // namespace casosescritores
