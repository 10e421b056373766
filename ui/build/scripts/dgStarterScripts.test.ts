// @vitest-environment node
import { expect, it } from 'vitest';
import { scriptCommands } from '../../testing/scriptGame';
import { checkDgScript } from './dgChecker';
import { dgStarterScripts } from './dgStarterScripts';
import { hostCommandNames } from './dgWords';

it.each(Object.entries(dgStarterScripts))(
  'the starter script %s passes the checker on its host',
  (_key, script) => {
    expect(checkDgScript(script.text, hostCommandNames(scriptCommands, script.host), script.host)).toEqual(
      [],
    );
  },
);
