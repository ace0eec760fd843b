#include "costcontrol/data/BaseControlo.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/data/Adiantamentos.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace BaseControlo {

namespace {

using EsquemaControloCustos::Base;
using EsquemaControloCustos::Conjunto;
using EsquemaControloCustos::Dono;
using EsquemaControloCustos::Linha;
using EsquemaControloCustos::Tipo;

constexpr int kTabelasBaseEmFalta = 6103;
constexpr int kSoLeitura = 6104;
constexpr int kFicheiroEmFalta = 6105;
constexpr int kTabelaEmFalta = 6106;
constexpr int kAccaoFalhou = 6107;
constexpr int kSoLeituraNadaGravado = 6186;
constexpr int kSemTabela = 6195;
constexpr int kTextoLongo = 7503;
using MensagensUtilizador::Estilo;

void controloMensagem(Relatorio &relatorio, const QString &texto, Estilo estilo, const QString &umaVez = {})
{
    if (!texto.isEmpty())
        relatorio.mensagens.push_back({texto, estilo, {}, umaVez});
}

// What the upkeep of a file added is the program's business: the log keeps it, the user is not asked to read it.
void controloRegistaManutencao(const QString &texto)
{
    if (!texto.isEmpty())
        qInfo().noquote() << "Cost-control file upkeep:" << texto;
}

// A server that turned the login away is said as such, never as a file that cannot be opened.
QString controloTextoNaoAbre(const QString &caminho, const std::exception *erro = nullptr)
{
    return Linguagens2::TextoNaoAbre(caminho, erro);
}

void controloNaoAbre(Relatorio &relatorio, const QString &caminho, const std::exception *erro = nullptr)
{
    controloMensagem(relatorio, controloTextoNaoAbre(caminho, erro), MensagensUtilizador::Aviso);
}

QString controloCaminhoNaPasta(const QString &pastaControlo, const QString &nome)
{
    return BasesFirma::Base(pastaControlo, nome);
}

// The register opens many times a day: a side file it cannot reach is mentioned once per session,
// under the file and what it lacks.
void controloMensagemUmaVez(Relatorio &relatorio, const QString &caminho, const QString &objecto, const QString &texto)
{
    controloMensagem(relatorio, texto, MensagensUtilizador::Aviso,
                     QString(QFileInfo(caminho).absoluteFilePath() + QLatin1Char('#') + objecto).toCaseFolded());
}

// The tables of one open file as the upkeep sees them: each read once, and again after a change.
class Catalogo
{
public:
    explicit Catalogo(const db::Database &base) : m_base(base) {}

    const db::TableDef *tabela(const QString &nome)
    {
        const QString chave = nome.toCaseFolded();
        auto it = m_tabelas.find(chave);
        if (it == m_tabelas.end())
            it = m_tabelas.emplace(chave, m_base.tableDef(nome)).first;
        return it->second ? &*it->second : nullptr;
    }
    void rele(const QString &nome) { m_tabelas.erase(nome.toCaseFolded()); }
    // A file that may only be read: what it lacks counts as there for the rows after it, so each
    // missing thing is named once.
    void supoe(const db::TableDef &def) { m_tabelas[def.name.toCaseFolded()] = def; }

private:
    const db::Database &m_base;
    std::map<QString, std::optional<db::TableDef>> m_tabelas;
};

// One run of the upkeep over the cost-control file and the side files its steps reach.
class Manutencao
{
public:
    // dono: the set whose tables made by another area may be made here; none for the register.
    Manutencao(db::Database &base, std::optional<Conjunto> dono)
        : m_base(base), m_catalogo(base), m_nome(QFileInfo(base.path()).fileName()), m_dono(dono)
    {
        m_soLeituraBase = base.isReadOnly();
    }

    Relatorio &relatorio() { return m_relatorio; }
    void saltaTabelasEmFalta() { m_saltaEmFalta = true; }

    // Core tables are never invented: without one of them the caller stays closed.
    bool verificaNucleo(const QStringList &tabelas)
    {
        QStringList falta;
        for (const QString &t : tabelas)
            if (!falta.contains(t, Qt::CaseInsensitive) && !m_catalogo.tabela(t))
                falta << t;
        if (falta.isEmpty())
            return true;
        m_relatorio.abre = false;
        for (const QString &t : falta)
            m_relatorio.ignorados.push_back({t, Motivo::TabelaBaseEmFalta});
        controloMensagem(m_relatorio, Linguagens2::Traduz(kTabelasBaseEmFalta).arg(m_nome, falta.join(QStringLiteral(", "))), MensagensUtilizador::Aviso);
        return false;
    }

    void trata(const Linha &l)
    {
        if (l.tipo == Tipo::Tabela) {
            if (!m_catalogo.tabela(l.tabela) && podeCriar(l))
                criaTabela(l);
            return;
        }
        const Linha &tabela = EsquemaControloCustos::LinhaTabela(l.tabela);
        if (!m_catalogo.tabela(l.tabela)) {
            if (m_saltaEmFalta)
                return;
            // A table another area copies from the outside program waits for that area: made
            // empty here, its one-time copy would never run.
            if (!podeCriar(tabela)) {
                m_relatorio.ignorados.push_back({EsquemaControloCustos::Nome(l), tabela.dono == Dono::Nucleo
                                                                                     ? Motivo::TabelaBaseEmFalta
                                                                                     : Motivo::TabelaDeOutraArea});
                return;
            }
            if (!criaTabela(tabela)) {
                if (!m_soLeituraBase)
                    m_relatorio.ignorados.push_back({EsquemaControloCustos::Nome(l), Motivo::Falhou});
                return;
            }
        }
        const db::TableDef def = *m_catalogo.tabela(l.tabela);
        if (l.tipo == Tipo::Campos)
            completaCampos(m_base, m_catalogo, m_nome, m_soLeituraBase, l, def);
        else
            acrescentaIndice(m_base, m_catalogo, m_nome, m_soLeituraBase, l, def);
    }

    // A step on a side file: the file, opened for the step alone, is looked at first and written
    // only when it lacks something.
    void trataLateral(const Linha &l, const QString &pastaControlo)
    {
        const QString nome = EsquemaControloCustos::NomeFicheiro(l.base);
        const QString caminho = controloCaminhoNaPasta(pastaControlo, nome);
        if (!BasesFirma::Existe(caminho)) {
            controloMensagemUmaVez(m_relatorio, caminho, {}, Linguagens2::Traduz(kFicheiroEmFalta).arg(nome));
            m_relatorio.ignorados.push_back({EsquemaControloCustos::Nome(l), Motivo::FicheiroEmFalta});
            return;
        }
        try {
            {
                db::Database lado = db::Database::open(caminho, db::Database::Mode::ReadOnly);
                const std::optional<db::TableDef> def = lado.tableDef(l.tabela);
                if (l.tipo == Tipo::Tabela) {
                    if (def)
                        return;
                } else if (!def) {
                    controloMensagemUmaVez(m_relatorio, caminho, l.tabela, Linguagens2::Traduz(kTabelaEmFalta).arg(l.tabela, nome));
                    m_relatorio.ignorados.push_back({EsquemaControloCustos::Nome(l), Motivo::FicheiroEmFalta});
                    return;
                }
                else if (l.tipo == Tipo::Indice ? def->index(l.indices.front().name) != nullptr : camposEmFalta(l, *def).empty())
                    return;
            }
            db::Database lado = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
            if (l.tipo == Tipo::Tabela) {
                criaTabelaLateral(lado, nome, l);
                return;
            }
            Catalogo catalogo(lado);
            const db::TableDef def = *catalogo.tabela(l.tabela);
            if (l.base == Base::Configuracao && !lado.isReadOnly()) {
                // The configuration file's own upkeep adds its fields and says so.
                for (const db::FieldDef &f : camposEmFalta(l, def)) {
                    BaseConfiguracao::AdicionaCampoSeFaltar(lado, f.name);
                    m_relatorio.acrescentados << def.name + QLatin1Char('.') + f.name;
                }
                return;
            }
            if (l.tipo == Tipo::Indice)
                acrescentaIndice(lado, catalogo, nome, lado.isReadOnly(), l, def);
            else
                completaCampos(lado, catalogo, nome, lado.isReadOnly(), l, def);
        } catch (const std::exception &e) {
            qWarning() << "The upkeep could not reach" << caminho << ":" << e.what();
            controloMensagemUmaVez(m_relatorio, caminho, {}, controloTextoNaoAbre(caminho, &e));
            m_relatorio.ignorados.push_back({EsquemaControloCustos::Nome(l), Motivo::FicheiroEmFalta});
        }
    }

    // Everything a read-only file lacks, in one message.
    void avisaSoLeitura()
    {
        if (m_soLeitura.empty())
            return;
        QStringList partes;
        for (const auto &[ficheiro, objectos] : m_soLeitura)
            partes << ficheiro + QStringLiteral(": ") + objectos.join(QStringLiteral(", "));
        controloMensagem(m_relatorio, Linguagens2::Traduz(kSoLeitura).arg(partes.join(QStringLiteral("; "))), MensagensUtilizador::Aviso);
    }

private:
    bool podeCriar(const Linha &tabela) const
    {
        return tabela.dono == Dono::Propria || (tabela.dono == Dono::Declarada && m_dono == tabela.conjunto);
    }

    static std::vector<db::FieldDef> camposEmFalta(const Linha &l, const db::TableDef &def)
    {
        std::vector<db::FieldDef> falta;
        for (const db::FieldDef &f : l.campos)
            if (!def.field(f.name))
                falta.push_back(f);
        return falta;
    }

    void faltaEmSoLeitura(const QString &ficheiro, const QString &objecto, const Linha &l)
    {
        auto it = std::find_if(m_soLeitura.begin(), m_soLeitura.end(), [&](const auto &p) { return p.first == ficheiro; });
        if (it == m_soLeitura.end())
            it = m_soLeitura.insert(m_soLeitura.end(), {ficheiro, {}});
        it->second << objecto;
        const QString nome = EsquemaControloCustos::Nome(l);
        if (!m_relatorio.ignorado(nome, Motivo::SoLeitura))
            m_relatorio.ignorados.push_back({nome, Motivo::SoLeitura});
    }

    // One addition, all or nothing: a refusal is undone, named, and the sequence goes on.
    bool executa(db::Database &base, const QString &ficheiro, const Linha &l, const std::function<void()> &accao)
    {
        try {
            db::Transaction t(base);
            accao();
            t.commit();
            return true;
        } catch (const std::exception &e) {
            qWarning() << "The upkeep could not add" << EsquemaControloCustos::Nome(l) << "to" << ficheiro << ":" << e.what();
            m_relatorio.ignorados.push_back({EsquemaControloCustos::Nome(l), Motivo::Falhou});
            controloMensagem(m_relatorio, Linguagens2::Traduz(kAccaoFalhou).arg(EsquemaControloCustos::Nome(l), ficheiro), MensagensUtilizador::Aviso);
            return false;
        }
    }

    // A table made by the upkeep starts in its first form; its later sets follow as their rows come.
    bool criaTabela(const Linha &tabela)
    {
        const QString chave = tabela.tabela.toCaseFolded();
        if (m_falhadas.contains(chave))
            return false;
        if (m_soLeituraBase) {
            faltaEmSoLeitura(m_nome, tabela.tabela, tabela);
            m_catalogo.supoe(EsquemaControloCustos::TabelaActual(tabela.tabela));
            return false;
        }
        const db::TableDef def{tabela.tabela, tabela.campos, tabela.indices};
        const bool feito = executa(m_base, m_nome, tabela, [&] { m_base.createTable(def); });
        m_catalogo.rele(tabela.tabela);
        if (!feito) {
            m_falhadas.insert(chave);
            return false;
        }
        m_relatorio.acrescentados << tabela.tabela;
        controloRegistaManutencao(tabela.mensagem);
        return true;
    }

    // A table a window keeps in a side file, made whole when the file lacks it.
    void criaTabelaLateral(db::Database &lado, const QString &ficheiro, const Linha &l)
    {
        if (lado.isReadOnly()) {
            faltaEmSoLeitura(ficheiro, l.tabela, l);
            return;
        }
        if (!executa(lado, ficheiro, l, [&] { lado.createTable({l.tabela, l.campos, l.indices}); }))
            return;
        m_relatorio.acrescentados << l.tabela;
        controloRegistaManutencao(l.mensagem);
    }

    // A set is completed whole: every field of it the table lacks, in one transaction.
    void completaCampos(db::Database &base, Catalogo &catalogo, const QString &ficheiro, bool soLeitura, const Linha &l,
                        const db::TableDef &def)
    {
        const std::vector<db::FieldDef> falta = camposEmFalta(l, def);
        if (falta.empty())
            return;
        if (soLeitura) {
            db::TableDef suposta = def;
            for (const db::FieldDef &f : falta) {
                faltaEmSoLeitura(ficheiro, def.name + QLatin1Char('.') + f.name, l);
                suposta.fields.push_back(f);
            }
            catalogo.supoe(suposta);
            return;
        }
        const bool feito = executa(base, ficheiro, l, [&] {
            for (const db::FieldDef &f : falta)
                base.addField(def.name, f);
            if (l.preenche)
                l.preenche(base);
        });
        catalogo.rele(def.name);
        if (!feito)
            return;
        for (const db::FieldDef &f : falta)
            m_relatorio.acrescentados << def.name + QLatin1Char('.') + f.name;
        controloRegistaManutencao(l.mensagem);
        if (l.preenche && !l.mensagemPreenchimento.isEmpty())
            controloRegistaManutencao(l.mensagemPreenchimento);
    }

    void acrescentaIndice(db::Database &base, Catalogo &catalogo, const QString &ficheiro, bool soLeitura, const Linha &l,
                          const db::TableDef &def)
    {
        const db::IndexDef &indice = l.indices.front();
        if (def.index(indice.name))
            return;
        if (soLeitura) {
            faltaEmSoLeitura(ficheiro, def.name + QLatin1Char('.') + indice.name, l);
            db::TableDef suposta = def;
            suposta.indexes.push_back(indice);
            catalogo.supoe(suposta);
            return;
        }
        const bool feito = executa(base, ficheiro, l, [&] { base.createIndex(def.name, indice); });
        catalogo.rele(def.name);
        if (!feito)
            return;
        m_relatorio.acrescentados << def.name + QLatin1Char('.') + indice.name;
        controloRegistaManutencao(l.mensagem);
    }

    db::Database &m_base;
    Catalogo m_catalogo;
    QString m_nome;
    std::optional<Conjunto> m_dono;
    bool m_soLeituraBase = false;
    bool m_saltaEmFalta = false;
    Relatorio m_relatorio;
    std::vector<std::pair<QString, QStringList>> m_soLeitura;
    QSet<QString> m_falhadas;
};

// The core tables the given rows stand on.
QStringList controloTabelasNucleo(const std::vector<const Linha *> &linhas)
{
    QStringList tabelas;
    for (const Linha *l : linhas)
        if (l->base == Base::Controlo && EsquemaControloCustos::LinhaTabela(l->tabela).dono == Dono::Nucleo
            && !tabelas.contains(l->tabela, Qt::CaseInsensitive))
            tabelas << EsquemaControloCustos::LinhaTabela(l->tabela).tabela;
    return tabelas;
}

// The register's order: the steps, then every other row of the file in list order.
std::vector<const Linha *> controloSequencia()
{
    std::vector<const Linha *> sequencia;
    for (int passo = 1; passo <= EsquemaControloCustos::UltimoPasso(); ++passo)
        for (const Linha &l : EsquemaControloCustos::Linhas())
            if (l.passo == passo)
                sequencia.push_back(&l);
    for (const Linha &l : EsquemaControloCustos::Linhas())
        if (l.passo == 0 && l.base == Base::Controlo)
            sequencia.push_back(&l);
    return sequencia;
}

// A set's tables on the server: the move and the creators write every table there in its current
// form, so nothing of an older file is brought up to date; what the set's owner makes on its first
// use (a table its area then fills once from the outside program, one of its own) is made whole
// when it is missing, all in one transaction. The log keeps what was made.
Relatorio controloTabelasNoServidor(db::Database &base, Conjunto conjunto)
{
    Relatorio relatorio;
    const auto emFalta = [&base, conjunto] {
        std::vector<const Linha *> linhas;
        for (const Linha &l : EsquemaControloCustos::Linhas())
            if (l.tipo == Tipo::Tabela && l.base == Base::Controlo && l.conjunto == conjunto && l.dono != Dono::Nucleo
                && !base.hasTable(l.tabela))
                linhas.push_back(&l);
        return linhas;
    };
    try {
        // The tables are known without a word to the server: a set that lacks none costs no
        // transaction, which would be two round trips to a distant server at every window.
        if (emFalta().empty())
            return relatorio;
        db::Transaction t(base);
        QStringList feitas;
        for (const Linha *l : emFalta()) {
            base.createTable(EsquemaControloCustos::TabelaActual(l->tabela));
            feitas << l->tabela;
        }
        t.commit();
        relatorio.acrescentados << feitas;
        for (const QString &tabela : feitas)
            controloRegistaManutencao(EsquemaControloCustos::LinhaTabela(tabela).mensagem);
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be read:" << e.what();
        controloNaoAbre(relatorio, base.path(), &e);
        relatorio.abre = false;
    }
    return relatorio;
}

} // namespace

bool Relatorio::ignorado(const QString &objecto, Motivo motivo) const
{
    for (const Ignorado &i : ignorados)
        if (i.motivo == motivo && i.objecto.compare(objecto, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString CaminhoFicheiro(const QString &pastaControlo)
{
    // The firm says where it keeps the database: its folder's file, or its server.
    return BasesFirma::Base(pastaControlo, EsquemaControloCustos::NomeFicheiro(Base::Controlo));
}

QString CaminhoLateral(const QString &pastaControlo, EsquemaControloCustos::Base base)
{
    return controloCaminhoNaPasta(pastaControlo, EsquemaControloCustos::NomeFicheiro(base));
}

db::Database Abre(const QString &pastaControlo)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    if (caminho.isEmpty())
        throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("No control folder is set"));
    return db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
}

Mensagem MensagemFalha(const std::exception &erro, const QString &caminho)
{
    qWarning() << "An operation on" << caminho << "failed:" << erro.what();
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    const QString nome = QDir::toNativeSeparators(caminho);
    // A server's user that may only read is told so, the user and the server named.
    if (falha && falha->serverRefused().kind == db::ServerRefusal::ReadOnlyRole)
        return {MensagemGravacao::TextoFalha(erro), MensagensUtilizador::Aviso};
    switch (falha ? falha->code() : db::ErrorCode::Other) {
    case db::ErrorCode::ReadOnly: return {Linguagens2::Traduz(kSoLeituraNadaGravado).arg(nome), MensagensUtilizador::Aviso};
    // Another user is writing the file: nothing was saved, and the file itself is fine.
    case db::ErrorCode::Busy: return {MensagemGravacao::TextoFalha(erro), MensagensUtilizador::Aviso};
    // The server went away: what was under way was undone whole, and the next action connects again.
    case db::ErrorCode::ConnectionLost: return {MensagemGravacao::TextoFalha(erro), MensagensUtilizador::Aviso};
    case db::ErrorCode::CantOpen:
    case db::ErrorCode::NotADatabase: return {controloTextoNaoAbre(caminho, &erro), MensagensUtilizador::Aviso};
    case db::ErrorCode::NoSuchTable: return {Linguagens2::Traduz(kSemTabela).arg(nome, falha->detail()), MensagensUtilizador::Aviso};
    // A text past its field's length that no box stopped: the field is named, never a bare failure.
    case db::ErrorCode::TextTooLong: return {Linguagens2::Traduz(kTextoLongo).arg(falha->detail()), MensagensUtilizador::Aviso};
    // Rights that could not be read, a file the disk refused: said as every window says them.
    default: return {MensagemGravacao::TextoFalha(erro), MensagensUtilizador::Informacao};
    }
}

std::optional<QDate> DiaGuardado(const QString &texto)
{
    if (texto.size() < 10 || texto.at(4) != QLatin1Char('-') || texto.at(7) != QLatin1Char('-'))
        return std::nullopt;
    bool a = false, m = false, d = false;
    const QDate dia(QStringView(texto).left(4).toInt(&a), QStringView(texto).mid(5, 2).toInt(&m), QStringView(texto).mid(8, 2).toInt(&d));
    if (!a || !m || !d || !dia.isValid())
        return std::nullopt;
    return dia;
}

void CriaBaseControlo(const QString &caminho)
{
    CriaBaseControlo(caminho, {});
}

void CriaBaseControlo(const QString &caminho, const std::function<void(db::Database &)> &preenche)
{
    db::Database::createFile(caminho, [&preenche](db::Database &base) {
        for (const Linha &l : EsquemaControloCustos::Linhas())
            if (l.tipo == Tipo::Tabela && l.base == Base::Controlo && l.dono != Dono::Declarada)
                base.createTable(EsquemaControloCustos::TabelaActual(l.tabela));
        if (preenche)
            preenche(base);
        RegraCodigoObra::IndexaServidor(base);
    });
}

Relatorio ActualizaBaseControlo(const QString &pastaControlo)
{
    Relatorio relatorio;
    if (pastaControlo.trimmed().isEmpty()) {
        controloMensagem(relatorio, Linguagens2::Traduz(13714), MensagensUtilizador::Ok);
        relatorio.abre = false;
        return relatorio;
    }
    const QString caminho = CaminhoFicheiro(pastaControlo);
    if (!BasesFirma::Existe(caminho)) {
        relatorio.abre = false;
        relatorio.ficheiroEmFalta = true;
        return relatorio;
    }

    db::Database base;
    try {
        base = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be opened:" << e.what();
        controloNaoAbre(relatorio, caminho, &e);
        relatorio.abre = false;
        return relatorio;
    }

    // The upkeep is a file's: on a server every table came in its current form with the move, and
    // the tables it reads are the file's own. Nothing to check there, nothing to say.
    if (base.isOnServer()) {
        try {
            Adiantamentos::Regista(base);
        } catch (const std::exception &e) {
            qWarning() << "The cost-control database could not be read:" << e.what();
            controloNaoAbre(relatorio, caminho, &e);
            relatorio.abre = false;
        }
        return relatorio;
    }

    Manutencao manutencao(base, std::nullopt);
    controloMensagem(manutencao.relatorio(), MensagemGravacao::TextoSoLeituraPorDiario(base), MensagensUtilizador::Aviso);
    const std::vector<const Linha *> sequencia = controloSequencia();
    try {
        if (!manutencao.verificaNucleo(controloTabelasNucleo(sequencia)))
            return manutencao.relatorio();
        for (const Linha *l : sequencia) {
            if (l->base == Base::Controlo)
                manutencao.trata(*l);
            else
                manutencao.trataLateral(*l, pastaControlo);
        }
        // Client documents another program wrote or cancelled since: their advances recorded.
        Adiantamentos::Regista(base);
    } catch (const std::exception &e) {
        // The file stopped answering (another user holds it): what was added stays, whole.
        qWarning() << "The cost-control database could not be read:" << e.what();
        controloNaoAbre(manutencao.relatorio(), caminho, &e);
        manutencao.relatorio().abre = false;
    }
    manutencao.avisaSoLeitura();
    return manutencao.relatorio();
}

Relatorio ActualizaConjunto(const QString &pastaControlo, EsquemaControloCustos::Conjunto conjunto, TabelasEmFalta emFalta)
{
    Relatorio relatorio;
    const QString caminho = CaminhoFicheiro(pastaControlo);
    db::Database base;
    // Opening never creates: only the works register offers to make a missing file. One missing
    // on a server is the server's, and said so.
    if (!caminho.isEmpty() && !BasesFirma::Existe(caminho)) {
        controloNaoAbre(relatorio, caminho);
        relatorio.abre = false;
        return relatorio;
    }
    try {
        if (caminho.isEmpty())
            throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("There is no cost-control database."), caminho);
        base = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be opened:" << e.what();
        controloNaoAbre(relatorio, caminho.isEmpty() ? pastaControlo : caminho, &e);
        relatorio.abre = false;
        return relatorio;
    }

    if (base.isOnServer())
        return relatorio;
    Manutencao manutencao(base, conjunto);
    if (emFalta == TabelasEmFalta::Salta)
        manutencao.saltaTabelasEmFalta();
    try {
        for (const Linha &l : EsquemaControloCustos::Linhas()) {
            if (l.conjunto != conjunto)
                continue;
            if (l.base == Base::Controlo)
                manutencao.trata(l);
            else
                manutencao.trataLateral(l, pastaControlo);
            // A file that refused one change (another user holds it) refuses the next as well:
            // the user is told once and the rest waits for the next opening.
            const std::vector<Ignorado> &ignorados = manutencao.relatorio().ignorados;
            if (!ignorados.empty() && ignorados.back().motivo == Motivo::Falhou)
                break;
        }
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be read:" << e.what();
        controloNaoAbre(manutencao.relatorio(), caminho, &e);
    }
    manutencao.avisaSoLeitura();
    return manutencao.relatorio();
}

Relatorio AdicionaEmFalta(db::Database &base, EsquemaControloCustos::Conjunto conjunto)
{
    if (base.isOnServer())
        return controloTabelasNoServidor(base, conjunto);
    std::vector<const Linha *> linhas;
    for (const Linha &l : EsquemaControloCustos::Linhas())
        if (l.conjunto == conjunto && l.base == Base::Controlo)
            linhas.push_back(&l);
    Manutencao manutencao(base, conjunto);
    try {
        if (!manutencao.verificaNucleo(controloTabelasNucleo(linhas)))
            return manutencao.relatorio();
        for (const Linha *l : linhas)
            manutencao.trata(*l);
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be read:" << e.what();
        controloNaoAbre(manutencao.relatorio(), base.path(), &e);
        manutencao.relatorio().abre = false;
    }
    manutencao.avisaSoLeitura();
    return manutencao.relatorio();
}

} // namespace BaseControlo
