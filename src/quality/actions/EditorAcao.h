#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "quality/data/DadosAcoes.h"

#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class CommandB;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The record editors of the two action files: a modal window over one row of Acoes, new or read
// by its Id. "Aceitar" writes the new row in one statement with every value, or the changed
// fields of an existing one; a failed save keeps the window open with what was typed and sends
// nothing. A new row is then announced by e-mail, and a notice that fails says so. Cancel, Esc and
// the close box write nothing. The opener sets processo, NovoRegisto and Id, and may give boxes
// their first text in Predefinicoes (box name to text), applied after the row is shown.
class EditorAcao : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString processo MEMBER processo)
    Q_PROPERTY(bool NovoRegisto MEMBER NovoRegisto)
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QVariantMap Predefinicoes MEMBER Predefinicoes)

public:
    QString processo;
    bool NovoRegisto = false;
    qint64 Id = 0;
    QVariantMap Predefinicoes;

    QLabel *Label24 = nullptr; // the record's number
    CommandB *Ok = nullptr;    // "Aceitar"
    CommandB *Cancelar = nullptr;

    void Ok_Click();
    void Cancelar_Click();

    // The row as the boxes would write it now.
    DadosAcoes::Acao Recolhe() const;
    const DadosAcoes::Acao &lida() const { return m_antes; }
    bool carregada() const { return m_acoes != nullptr; }

protected:
    EditorAcao(const QString &forma, EsquemaQualidade::Ficheiro ficheiro, QWidget *parent);

    // A box of one text field, or of one date (shown in formato, "" for no date).
    QLineEdit *CaixaLinha(const char *nome, QString DadosAcoes::Acao::*campo);
    QPlainTextEdit *CaixaTexto(const char *nome, QString DadosAcoes::Acao::*campo, int linhas, int limite = 255);
    QLineEdit *CaixaData(const char *nome, QDate DadosAcoes::Acao::*campo, const QString &formato);

    // The defaults of a new row; the fields the window writes itself at saving; whether the
    // boxes may be saved (after telling the user why not).
    virtual void IniciaNovo(DadosAcoes::Acao &a) const = 0;
    virtual void CompletaGravacao(DadosAcoes::Acao &a) const = 0;
    virtual bool PodeGravar() { return true; }
    // The row has been shown: the window arranges itself for it.
    virtual void Mostrada() {}
    // The notice of a new row: the configuration field of its address, subject and body.
    struct Aviso
    {
        QString destinatario;
        QString assunto;
        QString corpo;
    };
    virtual Aviso AvisoNovo() const = 0;
    // Sends a notice now; false (after saying why) when it did not go.
    bool EnviaAviso(const Aviso &aviso, bool depoisDeGravar);

    void showEvent(QShowEvent *evento) override;
    bool temOrigem() const;

private:
    struct Campo
    {
        QWidget *caixa = nullptr;
        QString DadosAcoes::Acao::*texto = nullptr;
        QDate DadosAcoes::Acao::*data = nullptr;
        QString formato;
    };

    void Form_Load();
    void Mostra(const DadosAcoes::Acao &a);
    bool GravaRegisto();
    // The fields a save names, by the captions beside their boxes.
    std::vector<MensagemGravacao::Campo> CamposGravados() const;

    EsquemaQualidade::Ficheiro m_ficheiro;
    bool m_iniciada = false;
    std::unique_ptr<DadosAcoes::Acoes> m_acoes;
    DadosAcoes::Acao m_antes;
    std::vector<Campo> m_campos;
};
