#pragma once

#include "costcontrol/data/ResultadosMensais.h"
#include "costcontrol/sheet/ListaObra.h"

#include <QDate>

class CommandB;
class QLabel;

// The documents behind one month of the monthly results: the client lines and corrections of
// the month, its indirect and labour costs, and the supplier lines, with their total below the
// grid, which is the month's credits less debits. Advances are shown in red, outside the total.
// A window of its own, outside the work area's tabs; a double-click on a supplier invoice opens
// its scanned PDF.
//
// The opener sets every property each time: the month ("mmm/yyyy"), the site (empty: every
// site), the two computed amounts as they count (costs negative), the data source, and the
// month's client and supplier windows; a window left invalid is worked out from the month and
// the deferral days in force.
class frmControleListaFCL final : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(QString CLF MEMBER CLF)
    Q_PROPERTY(QString data MEMBER data)
    Q_PROPERTY(QString estaobra MEMBER estaobra)
    Q_PROPERTY(double maodeobra MEMBER maodeobra)
    Q_PROPERTY(double indiretos MEMBER indiretos)
    Q_PROPERTY(bool proprias MEMBER proprias)
    Q_PROPERTY(QDate clientesDe MEMBER clientesDe)
    Q_PROPERTY(QDate clientesAte MEMBER clientesAte)
    Q_PROPERTY(QDate fornecedoresDe MEMBER fornecedoresDe)
    Q_PROPERTY(QDate fornecedoresAte MEMBER fornecedoresAte)

public:
    enum Coluna { ColId = 0, ColFatura = 1, ColData = 2, ColObra = 3, ColEntidade = 4, ColDescricao = 5, ColValor = 6,
                  ColIva = 7, ColPdf = 8, NumColunas = 19 };

    explicit frmControleListaFCL(QWidget *parent = nullptr);

    QString CLF;
    QString data;
    QString estaobra;
    double maodeobra = 0;
    double indiretos = 0;
    bool proprias = true;
    QDate clientesDe, clientesAte, fornecedoresDe, fornecedoresAte;

    CommandB *Ok = nullptr;
    QLabel *Label2 = nullptr; // the total

    const ResultadosMensais::DocumentosMes &documentos() const { return m_documentos; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    void Ok_Click();
    // Opens the scanned PDF of the invoice on row linha.
    void AbrePdf(int linha);

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;

private:
    void Form_Load();
    void CarregaFlexGrid();

    bool m_carregada = false;
    bool m_emCarregamento = false;
    bool m_tamanhoGuardado = false;
    ResultadosMensais::DocumentosMes m_documentos;
};
