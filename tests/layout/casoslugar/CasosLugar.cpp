// The walk over the places that open a firm database (LugarBasesTest) reads these as it reads the
// program: each "Proprio" builds a firm database's path, or a server's address, of its own in one
// ordinary way and must be found; each "Pergunta" asks where the database lives, or builds a path
// that is no firm database's, and must not be. Compiled into the test, never called.

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BasesFirma.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace casoslugar {

QString ProprioPastaENome(const QString &pasta)
{
    return fs::pathInFolder(pasta, QStringLiteral("carvelo.aval"));
}

QString ProprioNomeGlobal()
{
    return fs::joinPath(PastaControlo, NomeBaseControlo);
}

QString ProprioDir(const QString &pasta)
{
    return QDir(pasta).filePath(QStringLiteral("Carvelo.Configur"));
}

QString ProprioSoma(const QString &pasta)
{
    return pasta + QStringLiteral("carvelo.metas");
}

QString ProprioSomaDeFuncao(const QString &pasta)
{
    return pasta + EsquemaRecursosHumanos::NomeFicheiro();
}

QString ProprioAcrescenta(const QString &pasta)
{
    QString caminho = pasta;
    caminho += QStringLiteral("/carvelo.outros");
    return caminho;
}

QString ProprioNomeDeFuncao(const QString &pasta)
{
    return fs::joinPath(pasta, EsquemaControloCustos::NomeFicheiro(EsquemaControloCustos::Base::Okr));
}

QString ProprioConstante(const QString &pasta)
{
    const QString nome = QStringLiteral("carvelo.rclm");
    return QDir(pasta).filePath(nome);
}

QString ProprioEmLambda(const QString &pasta)
{
    const auto caminho = [&pasta](const QString &nome) { return fs::findInFolder(fs::localPath(pasta), nome); };
    return caminho(QStringLiteral("BREVANTIX.CCUSTOS"));
}

QString ProprioInfo(const QString &pasta)
{
    return QFileInfo(QDir(pasta), QStringLiteral("carvelo.listaeq")).absoluteFilePath();
}

bool ProprioEndereco()
{
    return db::Database::open(QStringLiteral("postgresql://servidor/firma?schema=brevantix_ccustos")).isOpen();
}

bool PerguntaBase(const QString &pasta)
{
    const QString base = BasesFirma::Base(pasta, QStringLiteral("carvelo.aval"));
    return BasesFirma::Existe(base) && db::Database::open(base, BasesFirma::ModoAbertura(base)).isOpen();
}

bool PerguntaArea(const QString &pasta)
{
    return db::Database::open(BaseControlo::CaminhoFicheiro(pasta), db::Database::Mode::ReadOnly).isOpen();
}

QString PerguntaDocumento(const QString &pasta)
{
    return fs::joinPath(pasta, QStringLiteral("orcamento.bvx"));
}

QString PerguntaMensagem()
{
    return Linguagens2::Traduz(13000).arg(QStringLiteral("carvelo.okr"));
}

} // namespace casoslugar
