"""Turns files into C++ sources.

embed.py file STEM FILE      the file's bytes, as a function named after STEM
embed.py assets STEM FOLDER  every file below the folder, brotli-compressed, as a table of assets
"""

import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ESCAPES = [chr(byte) if 32 <= byte < 127 and chr(byte) not in '"\\?' else f"\\{byte:03o}" for byte in range(256)]


def string_view(data):
    lines = ("".join(ESCAPES[byte] for byte in data[start : start + 4096]) for start in range(0, len(data), 4096))
    return 'std::string_view("' + '"\n"'.join(lines) + f'", {len(data)})'


def write(stem, includes, result_type, body):
    declaration = f"{result_type} {stem.name}()"
    header = "".join(f"#include {name}\n" for name in includes)
    stem.parent.mkdir(parents=True, exist_ok=True)
    stem.with_suffix(".h").write_text(f"#pragma once\n{header}namespace quenlix::embedded {{ {declaration}; }}\n")
    stem.with_suffix(".cpp").write_text(f"{header}namespace quenlix::embedded {{ {declaration} {{\n{body}\n}} }}\n")


def embed_file(stem, file):
    write(stem, ["<string_view>"], "std::string_view", f"return {string_view(file.read_bytes())};")


def embed_assets(stem, folder):
    import brotli

    def row(file):
        return f'{{"/{file.relative_to(folder).as_posix()}", {string_view(brotli.compress(file.read_bytes()))}}},\n'

    with ThreadPoolExecutor() as pool:
        rows = "".join(pool.map(row, sorted(file for file in folder.rglob("*") if file.is_file())))
    body = f"static constexpr EmbeddedAsset table[] = {{\n{rows}}};\nreturn table;"
    write(stem, ['"shell/assets.h"'], "std::span<const EmbeddedAsset>", body)


if __name__ == "__main__":
    kind, stem, source = sys.argv[1:]
    {"file": embed_file, "assets": embed_assets}[kind](Path(stem), Path(source))
