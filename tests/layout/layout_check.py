#!/usr/bin/env python3
"""The document library builds without windows and the viewer's folders keep
their direction.

  layout_check.py COMPILE_COMMANDS SOURCE_DIR MODEL_LINKS

- every source of model/ compiles without a Qt include folder;
- MODEL_LINKS (the libraries zul_model links, as the build wrote them) names
  no Qt module and no library but zul_platform_core;
- no source of post/ outside post/detail/ includes a header of post/detail/,
  and none of post/ or shared_ui/ includes one of pre/.

Prints each fault and exits 1 when there is one.
"""
import json
import os
import re
import sys


def main():
    commands, source_dir, links_file = sys.argv[1:4]
    faults = []
    model_dir = os.path.join(source_dir, 'model') + os.sep
    for entry in json.load(open(commands)):
        path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        if not path.startswith(model_dir):
            continue
        command = entry.get('command') or ' '.join(entry.get('arguments', []))
        if re.search(r'[/\\]Qt[A-Za-z]*\b|QT_[A-Z]+_LIB', command):
            faults.append('model/ compiled with Qt: ' + os.path.relpath(path, source_dir))

    links = [l for l in re.split(r'[;\s]+', open(links_file).read()) if l]
    for lib in links:
        if lib != 'zul_platform_core':
            faults.append('zul_model links ' + lib)

    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    for folder, forbidden in (('post', 'post/detail/'), ('post', 'pre/'), ('shared_ui', 'pre/')):
        for root, _, files in os.walk(os.path.join(source_dir, folder)):
            rel_root = os.path.relpath(root, source_dir).replace(os.sep, '/')
            if forbidden == 'post/detail/' and (rel_root + '/').startswith('post/detail/'):
                continue
            for name in files:
                if not name.endswith(('.h', '.cpp')):
                    continue
                for line in open(os.path.join(root, name), encoding='utf-8', errors='replace'):
                    m = include.match(line)
                    if m and m.group(1).startswith(forbidden):
                        faults.append('%s/%s includes %s' % (rel_root, name, m.group(1)))

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
