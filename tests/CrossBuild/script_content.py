"""A copy of the sample content whose world runs one map script of the
test's own in every map, for the match tests that play a script."""
import os
import shutil


def content_with_script(sample, work, name, script):
    """Copies the sample into work and gives every map the script as name;
    returns the copy's folder, or None when the world has no script
    component to run it."""
    # The folder keeps the package's name, which its manifest gives.
    content = os.path.join(work, 'content', os.path.basename(os.path.normpath(sample)))
    shutil.copytree(sample, content)
    world = os.path.join(content, 'rules', 'world.yaml')
    with open(world, encoding='utf-8') as f:
        rules = f.read()
    if '\tScriptComponent:\n' not in rules:
        return None
    with open(world, 'w', encoding='utf-8') as f:
        f.write(rules.replace('\tScriptComponent:\n', f'\tScriptComponent:\n\t\tScripts: {name}\n'))
    for folder in os.listdir(os.path.join(content, 'maps')):
        with open(os.path.join(content, 'maps', folder, name), 'w', encoding='utf-8') as f:
            f.write(script)
    return content
