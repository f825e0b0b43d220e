/* Version of this database structure: the program compares it on connect. */

INSERT INTO SysConfig (SYSCONFIG_PARAM, SYSCONFIG_VALOR) VALUES ('KAVENOR_DB_VER', '1.4.2');

COMMIT;
