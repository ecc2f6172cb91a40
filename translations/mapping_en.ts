<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>QObject</name>
    <message>
        <source>Validações</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadValidacoes</name>
    <message>
        <source>Validações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código</source>
        <translation type="unfinished">Code</translation>
    </message>
    <message>
        <source>Validação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição Ocorrência:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo Conexão:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a consulta. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poderá ser na base de dados de origem ou destino.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation type="unfinished">First:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Validação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geral</source>
        <translation type="unfinished">General</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe a Descrição da Ocorrência.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o SQL para ser Gerado a Ocorrência.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCfgArqCSV</name>
    <message>
        <source>Deliminitador</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simbolo Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CharacterSet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxScanRows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuração Arquivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define Primeira Linha do Arquivo como Nome da Coluna?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Especifica o carácter delimitador personalizado a ser usado para separar as colunas. (O delimitador não pode ser especificado no formato hexadecimal ou decimal.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pode ser definido como qualquer caractere único que é usado para separar o inteiro da parte fracionária de um número.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANSI ou OEM . OEM especifica um conjunto de caracteres não-ANSI. O padrão é OEM, se o formato do item selecionado na Tables lista não tenha sido previamente definidos por  esta caixa de diálogo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use o MaxScanRows para indicar quantas linhas devem ser verificados para determinar os tipos de coluna. Se você definir MaxScanRows a 0, o arquivo inteiro é digitalizado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clique aqui e Acesse a documentação da Microsoft?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resetar Configurações</source>
        <translation type="unfinished">Reset Settings</translation>
    </message>
    <message>
        <source>Esta opção irá setar as configurações iniciais.</source>
        <translation type="unfinished">This option will restore the initial settings.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished">&amp;Close</translation>
    </message>
    <message>
        <source>Configurações Salvas Com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurações do Arquivo resetadas com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToSetting</name>
    <message>
        <source>&amp;SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation type="unfinished">From/To</translation>
    </message>
    <message>
        <source>Condição De/Para</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmSelSchema</name>
    <message>
        <source>Select Schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Schema:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished">&amp;Cancel</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao ler os schemas: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention select a schema.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
