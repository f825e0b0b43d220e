/* Stored procedures called by the program (copies, propagation from the
   libraries, cascading deletion, checks, settings).
   Keys of new rows come from the generators, as in the program. */

SET TERM ^ ;

/* Settings --------------------------------------------------------------- */

-- Always one row: VALOR is NULL for an unknown key.
CREATE OR ALTER PROCEDURE GET_SYSCONFIG (PARAM VARCHAR(60))
RETURNS (VALOR VARCHAR(255))
AS
BEGIN
  VALOR = NULL;
  SELECT SYSCONFIG_VALOR
    FROM SysConfig
   WHERE SYSCONFIG_PARAM = :PARAM
    INTO :VALOR;
  SUSPEND;
END^

/* Checks ----------------------------------------------------------------- */

-- An empty code never clashes. Codes are typed in upper case, so compare so.
CREATE OR ALTER PROCEDURE CHECK_UQ_FORM_COD (
  Form_Id INTEGER,
  Form_Cod VARCHAR(20),
  Cli_Id INTEGER)
RETURNS (Valid CHAR(1))
AS
BEGIN
  Valid = 'T';
  IF (TRIM(COALESCE(:Form_Cod, '')) <> '') THEN
    IF (EXISTS(SELECT 1
                 FROM Form F
                WHERE F.CLI_ID = :Cli_Id
                  AND UPPER(TRIM(F.FORM_COD)) = UPPER(TRIM(:Form_Cod))
                  AND F.FORM_ID IS DISTINCT FROM :Form_Id)) THEN
      Valid = 'F';
END^

/* Client raw materials --------------------------------------------------- */

-- The composition of the client starts as that of the library. Running it
-- again replaces it.
CREATE OR ALTER PROCEDURE CP_NUTR_PROD_CLIPROD (Prod_Id INTEGER, Cli_Id INTEGER)
AS
BEGIN
  DELETE FROM RelCliProdNutr
   WHERE CLI_ID = :Cli_Id
     AND PROD_ID = :Prod_Id;
  INSERT INTO RelCliProdNutr (CLI_ID, PROD_ID, NUTR_ID, RELCLIPRODNUTR_QT)
    SELECT :Cli_Id, RPN.PROD_ID, RPN.NUTR_ID, RPN.RELPRODNUTR_QT
      FROM RelProdNutr RPN
     WHERE RPN.PROD_ID = :Prod_Id;
END^

-- A raw material the client already has keeps the data of the client:
-- callers link whole lists that may hold such raw materials.
CREATE OR ALTER PROCEDURE CP_PROD_CLIPROD (Prod_Id INTEGER, Cli_Id INTEGER)
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM RelCliProd
              WHERE CLI_ID = :Cli_Id AND PROD_ID = :Prod_Id)) THEN
    EXIT;
  INSERT INTO RelCliProd (CLI_ID, PROD_ID, RELCLIPROD_CUSTO, RELCLIPROD_MOEDA,
                          RELCLIPROD_USOMIN, RELCLIPROD_USOMAX,
                          RELCLIPROD_SOLINT, RELCLIPROD_OPC)
    SELECT :Cli_Id, P.PROD_ID, P.PROD_CUSTO, P.PROD_MOEDA,
           NULL, P.PROD_USOMAX, 'F', 'F'
      FROM Prod P
     WHERE P.PROD_ID = :Prod_Id;
  IF (ROW_COUNT = 0) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Matéria-prima não encontrada.';
  EXECUTE PROCEDURE CP_NUTR_PROD_CLIPROD (:Prod_Id, :Cli_Id);
END^

/* Formulation rows from the catalogue and the library of the client ------ */

-- Default and obligatory nutrients, without limits: a requirement only takes
-- part in the optimisation once the user gives it a limit.
CREATE OR ALTER PROCEDURE CP_NUTR_FORM (Form_Id INTEGER)
AS
BEGIN
  INSERT INTO RelFormNutr (FORM_ID, NUTR_ID, RELFORMNUTR_MIN, RELFORMNUTR_MAX,
                           RELFORMNUTR_RESTR, RELFORMNUTR_QT)
    SELECT :Form_Id, N.NUTR_ID, NULL, NULL, 'F', 0
      FROM Nutr N
     WHERE (N.NUTR_PADRAO = 'T' OR N.NUTR_OBRIG = 'T')
       AND NOT EXISTS(SELECT 1 FROM RelFormNutr R
                       WHERE R.FORM_ID = :Form_Id AND R.NUTR_ID = N.NUTR_ID);
END^

-- Adds the client raw materials the formulation does not have yet. Those it
-- has are refreshed by CP_CLIPROD_FORMPROD. The client limits are shares in
-- percent, so an "Adubação" (quantities in kg) starts without limits.
CREATE OR ALTER PROCEDURE CP_PROD_CLI_FORM (Cli_Id INTEGER, Form_Id INTEGER)
AS
  DECLARE VARIABLE vCli INTEGER;
  DECLARE VARIABLE vTipo SMALLINT;
  DECLARE VARIABLE vProd INTEGER;
  DECLARE VARIABLE vCusto NUMERIC(18,4);
  DECLARE VARIABLE vMoeda SMALLINT;
  DECLARE VARIABLE vPreco NUMERIC(18,4);
  DECLARE VARIABLE vMin NUMERIC(18,6);
  DECLARE VARIABLE vMax NUMERIC(18,6);
  DECLARE VARIABLE vSolInt CHAR(1);
  DECLARE VARIABLE vOpc CHAR(1);
BEGIN
  SELECT F.CLI_ID, F.FORM_TIPO FROM Form F WHERE F.FORM_ID = :Form_Id
    INTO :vCli, :vTipo;
  IF (vTipo IS NULL) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Solução não encontrada.';
  vCli = COALESCE(:Cli_Id, :vCli);

  FOR SELECT RCP.PROD_ID, RCP.RELCLIPROD_CUSTO, RCP.RELCLIPROD_MOEDA,
             RCP.RELCLIPROD_PRECO, RCP.RELCLIPROD_USOMIN, RCP.RELCLIPROD_USOMAX,
             RCP.RELCLIPROD_SOLINT, RCP.RELCLIPROD_OPC
        FROM RelCliProd RCP
       WHERE RCP.CLI_ID = :vCli
         AND NOT EXISTS(SELECT 1 FROM RelFormProd RFP
                         WHERE RFP.FORM_ID = :Form_Id
                           AND RFP.PROD_ID = RCP.PROD_ID)
       ORDER BY RCP.PROD_ID
        INTO :vProd, :vCusto, :vMoeda, :vPreco, :vMin, :vMax, :vSolInt, :vOpc
  DO
  BEGIN
    IF (vTipo <> 0) THEN
    BEGIN
      vMin = NULL;
      vMax = NULL;
    END
    INSERT INTO RelFormProd (FORM_ID, PROD_ID, RELFORMPROD_CUSTO, RELFORMPROD_MOEDA,
                             RELFORMPROD_PRECO, RELFORMPROD_QT, RELFORMPROD_PROP,
                             RELFORMPROD_CUSTOTOTAL, RELFORMPROD_RESTR,
                             RELFORMPROD_MIN, RELFORMPROD_MAX, RELFORMPROD_OPC,
                             RELFORMPROD_RESTRFIXA, RELFORMPROD_SOLINT)
    VALUES (:Form_Id, :vProd, :vCusto, :vMoeda,
            :vPreco, 0, 0,
            0, IIF(COALESCE(:vMin, 0) > 0 OR COALESCE(:vMax, 100) < 100, 'T', 'F'),
            :vMin, :vMax, COALESCE(:vOpc, 'F'),
            'F', COALESCE(:vSolInt, 'F'));
    INSERT INTO RelFormProdNutr (FORM_ID, PROD_ID, NUTR_ID, RELFORMPRODNUTR_QT)
      SELECT :Form_Id, RCPN.PROD_ID, RCPN.NUTR_ID, RCPN.RELCLIPRODNUTR_QT
        FROM RelCliProdNutr RCPN
       WHERE RCPN.CLI_ID = :vCli
         AND RCPN.PROD_ID = :vProd;
  END
END^

-- Composition of a raw material just added to a formulation. One that is not
-- in the library of the client takes the library composition, unless the
-- formulation already has one for it.
CREATE OR ALTER PROCEDURE CP_NUTR_CLIPROD_FORMPROD (
  Prod_Id INTEGER,
  Cli_Id INTEGER,
  Form_Id INTEGER)
AS
  DECLARE VARIABLE vCli INTEGER;
BEGIN
  -- The client is always that of the formulation: the parameter is not used.
  SELECT F.CLI_ID FROM Form F WHERE F.FORM_ID = :Form_Id INTO :vCli;
  IF (vCli IS NULL) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Solução não encontrada.';

  IF (EXISTS(SELECT 1 FROM RelCliProd
              WHERE CLI_ID = :vCli AND PROD_ID = :Prod_Id)) THEN
  BEGIN
    DELETE FROM RelFormProdNutr
     WHERE FORM_ID = :Form_Id
       AND PROD_ID = :Prod_Id;
    INSERT INTO RelFormProdNutr (FORM_ID, PROD_ID, NUTR_ID, RELFORMPRODNUTR_QT)
      SELECT :Form_Id, RCPN.PROD_ID, RCPN.NUTR_ID, RCPN.RELCLIPRODNUTR_QT
        FROM RelCliProdNutr RCPN
       WHERE RCPN.CLI_ID = :vCli
         AND RCPN.PROD_ID = :Prod_Id;
  END
  ELSE IF (NOT EXISTS(SELECT 1 FROM RelFormProdNutr
                       WHERE FORM_ID = :Form_Id AND PROD_ID = :Prod_Id)) THEN
    INSERT INTO RelFormProdNutr (FORM_ID, PROD_ID, NUTR_ID, RELFORMPRODNUTR_QT)
      SELECT :Form_Id, RPN.PROD_ID, RPN.NUTR_ID, RPN.RELPRODNUTR_QT
        FROM RelProdNutr RPN
       WHERE RPN.PROD_ID = :Prod_Id;
END^

-- Brings one formulation raw material up to date with the client library:
-- cost, currency, price and composition always, limits and options unless the
-- limits of the row are fixed for this formulation (limits only for a
-- "Fórmula": those of the client are percentages). A raw material the client
-- no longer has keeps the data of the formulation rather than losing them.
CREATE OR ALTER PROCEDURE CP_CLIPROD_FORMPROD (
  Prod_Id INTEGER,
  Cli_Id INTEGER,
  Form_Id INTEGER)
AS
  DECLARE VARIABLE vCli INTEGER;
  DECLARE VARIABLE vTipo SMALLINT;
  DECLARE VARIABLE vCusto NUMERIC(18,4);
  DECLARE VARIABLE vMoeda SMALLINT;
  DECLARE VARIABLE vPreco NUMERIC(18,4);
  DECLARE VARIABLE vMin NUMERIC(18,6);
  DECLARE VARIABLE vMax NUMERIC(18,6);
  DECLARE VARIABLE vSolInt CHAR(1);
  DECLARE VARIABLE vOpc CHAR(1);
BEGIN
  -- The client is always that of the formulation: the parameter is not used.
  SELECT F.CLI_ID, F.FORM_TIPO FROM Form F WHERE F.FORM_ID = :Form_Id
    INTO :vCli, :vTipo;
  IF (vTipo IS NULL) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Solução não encontrada.';

  SELECT RCP.RELCLIPROD_CUSTO, RCP.RELCLIPROD_MOEDA, RCP.RELCLIPROD_PRECO,
         RCP.RELCLIPROD_USOMIN, RCP.RELCLIPROD_USOMAX,
         RCP.RELCLIPROD_SOLINT, RCP.RELCLIPROD_OPC
    FROM RelCliProd RCP
   WHERE RCP.CLI_ID = :vCli
     AND RCP.PROD_ID = :Prod_Id
    INTO :vCusto, :vMoeda, :vPreco, :vMin, :vMax, :vSolInt, :vOpc;
  IF (vMoeda IS NULL) THEN
    EXIT;

  UPDATE RelFormProd
     SET RELFORMPROD_CUSTO = :vCusto,
         RELFORMPROD_MOEDA = :vMoeda,
         RELFORMPROD_PRECO = :vPreco
   WHERE FORM_ID = :Form_Id
     AND PROD_ID = :Prod_Id;
  IF (ROW_COUNT = 0) THEN
    EXIT;

  UPDATE RelFormProd
     SET RELFORMPROD_SOLINT = COALESCE(:vSolInt, 'F'),
         RELFORMPROD_OPC = COALESCE(:vOpc, 'F')
   WHERE FORM_ID = :Form_Id
     AND PROD_ID = :Prod_Id
     AND COALESCE(RELFORMPROD_RESTRFIXA, 'F') <> 'T';

  IF (vTipo = 0) THEN
    UPDATE RelFormProd
       SET RELFORMPROD_MIN = :vMin,
           RELFORMPROD_MAX = :vMax,
           RELFORMPROD_RESTR = IIF(COALESCE(:vMin, 0) > 0 OR COALESCE(:vMax, 100) < 100, 'T', 'F')
     WHERE FORM_ID = :Form_Id
       AND PROD_ID = :Prod_Id
       AND COALESCE(RELFORMPROD_RESTRFIXA, 'F') <> 'T';

  DELETE FROM RelFormProdNutr
   WHERE FORM_ID = :Form_Id
     AND PROD_ID = :Prod_Id;
  INSERT INTO RelFormProdNutr (FORM_ID, PROD_ID, NUTR_ID, RELFORMPRODNUTR_QT)
    SELECT :Form_Id, RCPN.PROD_ID, RCPN.NUTR_ID, RCPN.RELCLIPRODNUTR_QT
      FROM RelCliProdNutr RCPN
     WHERE RCPN.CLI_ID = :vCli
       AND RCPN.PROD_ID = :Prod_Id;
END^

/* Copies ----------------------------------------------------------------- */

-- Shared by CP_FORM and CP_CLI: the formulation row under a new key, name and
-- client, with its requirements, raw materials and compositions. The library
-- flags only survive when the destination library is that of the source (a
-- cloned client): the library of another client may differ.
CREATE OR ALTER PROCEDURE CP_FORM_COPIA (
  orig_Form_Id INTEGER,
  dest_Form_Id INTEGER,
  dest_Cli_Id INTEGER,
  dest_Form_Nome VARCHAR(50),
  dest_Form_Cod VARCHAR(20),
  manter_Biblio CHAR(1))
AS
BEGIN
  INSERT INTO Form (FORM_ID, CLI_ID, USR_ID, FORM_NOME, FORM_COD,
                    FORM_DATACAD, FORM_DHUA, FORM_OBS, FORM_OTIMIZSTATUS,
                    FORM_CUSTO, FORM_PRECO, FORM_AREA, FORM_UNIDAREA,
                    FORM_COTDOLAR, FORM_TIPO, FORM_QT,
                    FORM_RESTRICP, FORM_RESTRPROD, FORM_RESTRPRODINT,
                    FORM_RESTRPRODOPC, FORM_CLIPRODATUAL, FORM_CLIPRODTODOS,
                    FORM_PRODS_ACRESC, FORM_PRODS_MOEDA, FORM_PRODS_MARGEM,
                    FORM_TOLNUTR, FORM_TOLNUTR_MINMAX)
    SELECT :dest_Form_Id, :dest_Cli_Id, F.USR_ID, :dest_Form_Nome, :dest_Form_Cod,
           CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, F.FORM_OBS, F.FORM_OTIMIZSTATUS,
           F.FORM_CUSTO, F.FORM_PRECO, F.FORM_AREA, F.FORM_UNIDAREA,
           F.FORM_COTDOLAR, F.FORM_TIPO, F.FORM_QT,
           F.FORM_RESTRICP, F.FORM_RESTRPROD, F.FORM_RESTRPRODINT,
           F.FORM_RESTRPRODOPC,
           IIF(:manter_Biblio = 'T', F.FORM_CLIPRODATUAL, 'F'),
           IIF(:manter_Biblio = 'T', F.FORM_CLIPRODTODOS, 'F'),
           F.FORM_PRODS_ACRESC, F.FORM_PRODS_MOEDA, F.FORM_PRODS_MARGEM,
           F.FORM_TOLNUTR, F.FORM_TOLNUTR_MINMAX
      FROM Form F
     WHERE F.FORM_ID = :orig_Form_Id;
  IF (ROW_COUNT = 0) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Solução de origem não encontrada.';

  INSERT INTO RelFormNutr (FORM_ID, NUTR_ID, RELFORMNUTR_MIN, RELFORMNUTR_MAX,
                           RELFORMNUTR_RESTR, RELFORMNUTR_QT, RELFORMNUTR_PROP)
    SELECT :dest_Form_Id, R.NUTR_ID, R.RELFORMNUTR_MIN, R.RELFORMNUTR_MAX,
           R.RELFORMNUTR_RESTR, R.RELFORMNUTR_QT, R.RELFORMNUTR_PROP
      FROM RelFormNutr R
     WHERE R.FORM_ID = :orig_Form_Id;

  INSERT INTO RelFormProd (FORM_ID, PROD_ID, RELFORMPROD_CUSTO, RELFORMPROD_MOEDA,
                           RELFORMPROD_PRECO, RELFORMPROD_QT, RELFORMPROD_PROP,
                           RELFORMPROD_CUSTOTOTAL, RELFORMPROD_RESTR,
                           RELFORMPROD_MIN, RELFORMPROD_MAX, RELFORMPROD_OPC,
                           RELFORMPROD_RESTRFIXA, RELFORMPROD_SOLINT,
                           RELFORMPROD_CUSTOSOMBRA, RELFORMPROD_CUSTOMARG)
    SELECT :dest_Form_Id, R.PROD_ID, R.RELFORMPROD_CUSTO, R.RELFORMPROD_MOEDA,
           R.RELFORMPROD_PRECO, R.RELFORMPROD_QT, R.RELFORMPROD_PROP,
           R.RELFORMPROD_CUSTOTOTAL, R.RELFORMPROD_RESTR,
           R.RELFORMPROD_MIN, R.RELFORMPROD_MAX, R.RELFORMPROD_OPC,
           R.RELFORMPROD_RESTRFIXA, R.RELFORMPROD_SOLINT,
           R.RELFORMPROD_CUSTOSOMBRA, R.RELFORMPROD_CUSTOMARG
      FROM RelFormProd R
     WHERE R.FORM_ID = :orig_Form_Id;

  INSERT INTO RelFormProdNutr (FORM_ID, PROD_ID, NUTR_ID, RELFORMPRODNUTR_QT)
    SELECT :dest_Form_Id, R.PROD_ID, R.NUTR_ID, R.RELFORMPRODNUTR_QT
      FROM RelFormProdNutr R
     WHERE R.FORM_ID = :orig_Form_Id;
END^

-- NULL client: that of the source. NULL or blank name: the source name when the
-- destination client has no formulation of that name, else the first free
-- "<name> (cópia)", "<name> (cópia 2)", ... cut to fit 50 characters.
-- The code follows the copy unless the destination client already uses it.
CREATE OR ALTER PROCEDURE CP_FORM (
  orig_Form_Id INTEGER,
  dest_Cli_Id INTEGER,
  dest_Form_Nome VARCHAR(50))
RETURNS (dest_Form_Id INTEGER)
AS
  DECLARE VARIABLE vCli INTEGER;
  DECLARE VARIABLE vNome VARCHAR(50);
  DECLARE VARIABLE vCod VARCHAR(20);
  DECLARE VARIABLE vNovoNome VARCHAR(50);
  DECLARE VARIABLE vSufixo VARCHAR(20);
  DECLARE VARIABLE n INTEGER;
  DECLARE VARIABLE vValido CHAR(1);
BEGIN
  SELECT F.CLI_ID, F.FORM_NOME, F.FORM_COD FROM Form F
   WHERE F.FORM_ID = :orig_Form_Id
    INTO :vCli, :vNome, :vCod;
  IF (vCli IS NULL) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Solução de origem não encontrada.';
  IF (dest_Cli_Id IS NULL) THEN
    dest_Cli_Id = vCli;

  vNovoNome = dest_Form_Nome;
  IF (TRIM(COALESCE(vNovoNome, '')) = '') THEN
  BEGIN
    vNovoNome = vNome;
    n = 1;
    WHILE (EXISTS(SELECT 1 FROM Form
                   WHERE CLI_ID = :dest_Cli_Id AND FORM_NOME = :vNovoNome)) DO
    BEGIN
      vSufixo = IIF(n = 1, ' (cópia)', ' (cópia ' || n || ')');
      vNovoNome = TRIM(TRAILING FROM LEFT(vNome, 50 - CHAR_LENGTH(vSufixo))) || vSufixo;
      n = n + 1;
    END
  END

  EXECUTE PROCEDURE CHECK_UQ_FORM_COD (NULL, :vCod, :dest_Cli_Id)
    RETURNING_VALUES :vValido;
  IF (vValido <> 'T') THEN
    vCod = NULL;

  dest_Form_Id = GEN_ID(GEN_FORM, 1);
  EXECUTE PROCEDURE CP_FORM_COPIA (:orig_Form_Id, :dest_Form_Id, :dest_Cli_Id,
                                   :vNovoNome, :vCod,
                                   IIF(:dest_Cli_Id = :vCli, 'T', 'F'));
END^

-- The copy gets everything of the client except its legal name, which is
-- unique: the user fills in the new one.
CREATE OR ALTER PROCEDURE CP_CLI (orig_Cli_Id INTEGER, dest_Cli_Nome VARCHAR(60))
RETURNS (dest_Cli_Id INTEGER)
AS
  DECLARE VARIABLE vForm INTEGER;
  DECLARE VARIABLE vNome VARCHAR(50);
  DECLARE VARIABLE vCod VARCHAR(20);
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM Cli WHERE CLI_ID = :orig_Cli_Id)) THEN
    EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Cliente de origem não encontrado.';
  IF (TRIM(COALESCE(:dest_Cli_Nome, '')) = '') THEN
    EXCEPTION EX_VALOR_INVALIDO 'Nome do Cliente não pode ser vazio';

  dest_Cli_Id = GEN_ID(GEN_CLI, 1);
  INSERT INTO Cli (CLI_ID, CLI_NOME, CLI_RS, CLI_CNPJ, CLI_IE, CLI_FONE, CLI_FAX,
                   CLI_URL, CLI_EMAIL, CLI_END, CLI_BAIRRO, CLI_CEP, CLI_CIDADE,
                   CLI_UF, CLI_OBS, CLI_PRODS_ACRESC, CLI_PRODS_MOEDA,
                   CLI_PRODS_MARGEM)
    SELECT :dest_Cli_Id, :dest_Cli_Nome, NULL, C.CLI_CNPJ, C.CLI_IE, C.CLI_FONE,
           C.CLI_FAX, C.CLI_URL, C.CLI_EMAIL, C.CLI_END, C.CLI_BAIRRO, C.CLI_CEP,
           C.CLI_CIDADE, C.CLI_UF, C.CLI_OBS, C.CLI_PRODS_ACRESC,
           C.CLI_PRODS_MOEDA, C.CLI_PRODS_MARGEM
      FROM Cli C
     WHERE C.CLI_ID = :orig_Cli_Id;

  INSERT INTO CliCont (CLICONT_ID, CLI_ID, CLICONT_NOME, CLICONT_FONE,
                       CLICONT_CEL, CLICONT_EMAIL, CLICONT_OBS)
    SELECT GEN_ID(GEN_CLICONT, 1), :dest_Cli_Id, CC.CLICONT_NOME, CC.CLICONT_FONE,
           CC.CLICONT_CEL, CC.CLICONT_EMAIL, CC.CLICONT_OBS
      FROM CliCont CC
     WHERE CC.CLI_ID = :orig_Cli_Id
     ORDER BY CC.CLICONT_ID;

  INSERT INTO RelCliProd (CLI_ID, PROD_ID, RELCLIPROD_CUSTO, RELCLIPROD_MOEDA,
                          RELCLIPROD_PRECO, RELCLIPROD_USOMIN, RELCLIPROD_USOMAX,
                          RELCLIPROD_SOLINT, RELCLIPROD_OPC)
    SELECT :dest_Cli_Id, R.PROD_ID, R.RELCLIPROD_CUSTO, R.RELCLIPROD_MOEDA,
           R.RELCLIPROD_PRECO, R.RELCLIPROD_USOMIN, R.RELCLIPROD_USOMAX,
           R.RELCLIPROD_SOLINT, R.RELCLIPROD_OPC
      FROM RelCliProd R
     WHERE R.CLI_ID = :orig_Cli_Id;

  INSERT INTO RelCliProdNutr (CLI_ID, PROD_ID, NUTR_ID, RELCLIPRODNUTR_QT)
    SELECT :dest_Cli_Id, R.PROD_ID, R.NUTR_ID, R.RELCLIPRODNUTR_QT
      FROM RelCliProdNutr R
     WHERE R.CLI_ID = :orig_Cli_Id;

  FOR SELECT F.FORM_ID, F.FORM_NOME, F.FORM_COD
        FROM Form F
       WHERE F.CLI_ID = :orig_Cli_Id
       ORDER BY F.FORM_ID
        INTO :vForm, :vNome, :vCod
  DO
    EXECUTE PROCEDURE CP_FORM_COPIA (:vForm, GEN_ID(GEN_FORM, 1), :dest_Cli_Id,
                                     :vNome, :vCod, 'T');
END^

/* Deletion --------------------------------------------------------------- */

CREATE OR ALTER PROCEDURE DEL_CLI (Cli_Id INTEGER)
AS
BEGIN
  DELETE FROM RelFormProdNutr
   WHERE FORM_ID IN (SELECT F.FORM_ID FROM Form F WHERE F.CLI_ID = :Cli_Id);
  DELETE FROM RelFormProd
   WHERE FORM_ID IN (SELECT F.FORM_ID FROM Form F WHERE F.CLI_ID = :Cli_Id);
  DELETE FROM RelFormNutr
   WHERE FORM_ID IN (SELECT F.FORM_ID FROM Form F WHERE F.CLI_ID = :Cli_Id);
  DELETE FROM Form WHERE CLI_ID = :Cli_Id;
  DELETE FROM RelCliProdNutr WHERE CLI_ID = :Cli_Id;
  DELETE FROM RelCliProd WHERE CLI_ID = :Cli_Id;
  DELETE FROM CliCont WHERE CLI_ID = :Cli_Id;
  DELETE FROM Cli WHERE CLI_ID = :Cli_Id;
END^

SET TERM ; ^

COMMIT;
