#!/usr/bin/python3
"""A local SMTP server for the mail tests.

Listens on 127.0.0.1 at a free port, prints "PORTA <n>" once it accepts
connections, and writes each accepted message to PASTA/<n>.json: the
envelope, the decoded headers, the text body and each attachment in base64.
With --usuario and --senha the server requires that login (no TLS).
A recipient whose address starts with "recusado" is refused with 550.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Gravador:
    def __init__(self, pasta):
        self.pasta = pasta
        self.n = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("recusado"):
            return "550 5.1.1 Destinatario inexistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        corpo = ""
        anexos = []
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            if parte.get_filename():
                anexos.append({
                    "nome": parte.get_filename(),
                    "tipo": parte.get_content_type(),
                    "dados": base64.b64encode(parte.get_payload(decode=True)).decode("ascii"),
                })
            elif parte.get_content_type() == "text/plain":
                corpo += parte.get_content()
        self.n += 1
        registro = {
            "de": envelope.mail_from,
            "destinatarios": envelope.rcpt_tos,
            "cabecalhos": {k: str(v) for k, v in msg.items()},
            "corpo": corpo,
            "anexos": anexos,
        }
        caminho = os.path.join(self.pasta, "%03d.json" % self.n)
        with open(caminho + ".tmp", "w", encoding="utf-8") as f:
            json.dump(registro, f, ensure_ascii=False)
        os.replace(caminho + ".tmp", caminho)
        return "250 Message accepted for delivery"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("pasta")
    p.add_argument("--usuario")
    p.add_argument("--senha")
    a = p.parse_args()

    gravador = Gravador(a.pasta)
    opcoes = {}
    if a.usuario:
        def autenticar(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword)
                  and auth_data.login.decode() == a.usuario and auth_data.password.decode() == a.senha)
            return AuthResult(success=ok, handled=False)
        opcoes = dict(authenticator=autenticar, auth_required=True, auth_require_tls=False)

    async def servir():
        loop = asyncio.get_running_loop()
        servidor = await loop.create_server(lambda: SMTP(gravador, **opcoes), "127.0.0.1", 0)
        print("PORTA %d" % servidor.sockets[0].getsockname()[1], flush=True)
        # Ends with the test: its stdin closes.
        await loop.run_in_executor(None, sys.stdin.read)
        servidor.close()

    asyncio.run(servir())


if __name__ == "__main__":
    main()
