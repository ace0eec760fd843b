/*
 * Supplies small windows whose action ends in a call to CaminhadaSala, or in opening another such
 * window, so that a walk over the compiled code has known paths to follow. The paths differ in
 * form: slot, lambda, virtual call, stored function, local helper or plain call. The base keeps a
 * reference to the caller's database and the actions work through it, so the database must outlive
 * the windows.
 */
#include "layout/CaminhadaJanelas.h"

#include "layout/CaminhadaSala.h"

#include <QPushButton>

namespace {

// A helper the unit keeps to itself: the assembler resolves the call to it in place, with no
// relocation left for the walk to read.
void caminhadaRetira(db::Database &db, qint64 id)
{
    CaminhadaSala::retiraMapa(db, id);
}

} // namespace

CaminhadaJanela::CaminhadaJanela(const QString &forma, db::Database &db)
    : ChildWindow(forma), m_db(db), Ok(new QPushButton(this))
{
}

CaminhadaAcrescenta::CaminhadaAcrescenta(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaAcrescenta"), db)
{
    // The slot is passed as an address, so the constructor refers to Ok_Click without calling it.
    connect(Ok, &QPushButton::clicked, this, &CaminhadaAcrescenta::Ok_Click);
}

void CaminhadaAcrescenta::Ok_Click()
{
    CaminhadaSala::acrescentaLinha(m_db, QStringLiteral("linha"));
}

CaminhadaDefine::CaminhadaDefine(db::Database &db, db::LoadedRecord &registo)
    : CaminhadaJanela(QStringLiteral("CaminhadaDefine"), db)
{
    // registo is captured by reference, so the record must live as long as the button can be
    // clicked. Destroying the window drops the connection.
    connect(Ok, &QPushButton::clicked, this, [this, &registo] { CaminhadaSala::defineEstado(m_db, registo, 2); });
}

CaminhadaAplica::CaminhadaAplica(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaAplica"), db) {}

void CaminhadaAplica::Aplica()
{
    const std::unique_ptr<CaminhadaSala::Operacao> operacao = CaminhadaSala::margens(0.1);
    // The call goes through the base's vtable and names no implementation; the operation is freed
    // on return.
    operacao->corre(m_db);
}

CaminhadaRenomeia::CaminhadaRenomeia(db::Database &db)
    : CaminhadaJanela(QStringLiteral("CaminhadaRenomeia"), db), m_renomeia(&CaminhadaSala::renomeia)
{
}

void CaminhadaRenomeia::Renomeia(qint64 id, const QString &nome)
{
    // The target was bound in the constructor, so this call alone does not tell which function
    // runs.
    m_renomeia(m_db, id, nome);
}

CaminhadaMudaGrupo::CaminhadaMudaGrupo(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaMudaGrupo"), db) {}

void CaminhadaMudaGrupo::MudaGrupo(const QString &grupo)
{
    // Both ends count: rows with ID 1 to 10 are changed.
    CaminhadaSala::mudaGrupo(m_db, grupo, 1, 10);
}

CaminhadaRetira::CaminhadaRetira(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaRetira"), db) {}

void CaminhadaRetira::Retira(qint64 id)
{
    caminhadaRetira(m_db, id);
}

CaminhadaArquiva::CaminhadaArquiva(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaArquiva"), db) {}

void CaminhadaArquiva::Arquiva()
{
    CaminhadaSala::arquiva(m_db);
}

CaminhadaLimpa::CaminhadaLimpa(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaLimpa"), db) {}

void CaminhadaLimpa::Limpa()
{
    CaminhadaSala::limpa(m_db);
}

CaminhadaComanda::CaminhadaComanda(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaComanda"), db) {}

void CaminhadaComanda::Comanda(const QString &comando)
{
    // comando must be a key of the room's table; an unknown one throws std::out_of_range.
    CaminhadaSala::comanda(m_db, comando);
}

CaminhadaRenumera::CaminhadaRenumera(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaRenumera"), db) {}

void CaminhadaRenumera::Renumera()
{
    CaminhadaSala::renumera(m_db);
}

CaminhadaEsquece::CaminhadaEsquece(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaEsquece"), db) {}

void CaminhadaEsquece::Esquece()
{
    CaminhadaSala::esquece(m_db);
}

CaminhadaLeitor::CaminhadaLeitor(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaLeitor"), db) {}

double CaminhadaLeitor::Total()
{
    return CaminhadaSala::conta(m_db);
}

CaminhadaAbre::CaminhadaAbre(db::Database &db) : CaminhadaJanela(QStringLiteral("CaminhadaAbre"), db) {}

// The new window works on the same database reference, so the database must outlive it too.
void CaminhadaAbre::Abre()
{
    (new CaminhadaAcrescenta(m_db))->show();
}
