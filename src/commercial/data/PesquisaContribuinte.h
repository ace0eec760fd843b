#pragma once

// The taxpayer-number lookup of the supplier and client data dialog: a web service asked by
// number, whose answer fills name, address, postal code, e-mail and telephone. The service's
// address and key are firm-wide settings (the key kept as a secret, never shown or logged); the
// request goes only over verified HTTPS, and the answer is read as JSON, never as code.

#include <QByteArray>
#include <QString>

#include <optional>

namespace PesquisaContribuinte {

// The configuration columns of the service's address and of its key (a secret).
extern const QString ColunaEndereco;
extern const QString ColunaChave;

struct Definicoes
{
    QString endereco;
    QString chave;
    bool completas() const { return !endereco.trimmed().isEmpty() && !chave.isEmpty(); }
};

// The firm's settings in the control folder, read without asking anything.
Definicoes LeDefinicoes(const QString &pastaControlo);

// What an answer fills; a member the answer lacks leaves its box as it is.
struct Dados
{
    std::optional<QString> nome, morada, pc4, pc3, localidade, email, telefone;
};

struct Resultado
{
    enum class Estado {
        Encontrado,
        Limite,          // the service allows one lookup a minute
        NaoEncontrado,   // no record of that number
        NumeroInvalido,  // not digits only, or too long: nothing was asked
        EnderecoInvalido,// not an https:// address: nothing was asked
        Inacessivel,     // no answer in time, the connection failed or the answer was too large
        RespostaInvalida // not the JSON the service gives
    };
    Estado estado = Estado::Inacessivel;
    Dados dados;
};

// The number with every space removed; whether it can be asked (digits only, 1 to 20).
QString SemEspacos(const QString &numero);
bool NumeroValido(const QString &numero);

// Reads a service's answer.
Resultado LeResposta(const QByteArray &corpo);

// Asks the service about the number (its spaces removed), waiting up to timeoutMs.
Resultado Pesquisa(const QString &numero, const Definicoes &definicoes, int timeoutMs = 10000);

// The message the user reads for an outcome that fills nothing; empty for Encontrado. Never
// carries the address or the key.
QString Mensagem(Resultado::Estado estado);

} // namespace PesquisaContribuinte
