// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { AssemblyRecipe } from './assemblyRecipe';
import { checkAssembly } from './checkAssembly';
import { loafRecipe, partRows, toolRows } from '../../testing/assemblyTesting';

const KEYWORDS = 'Enter recipe keywords of 1–60 characters without ~ or new lines.';
const RESULT = 'Choose a result item.';
const FORGE = 'Forge base items cannot be assembly results.';
const PART_COUNT = 'Use 1–12 part rows.';
const PART = 'Choose each part and a whole quantity from 1 to 10.';
const PART_TWICE = 'Use one row per part; change its quantity instead of adding it twice.';
const TOOLS = 'Choose at most five different tools.';
const ROOM = 'Choose a room number, or 0 for anywhere.';

const part = (vnum: number, quantity: number) => ({ vnum, quantity, name: '', nopurge: false });
const tool = (vnum: number) => ({ vnum, name: '' });

describe('the rules of a recipe', () => {
  it.each<[string, Partial<AssemblyRecipe>, string[]]>([
    ['a valid recipe', {}, []],
    ['blank keywords', { keywords: '   ' }, [KEYWORDS]],
    ['61 characters of keywords', { keywords: 'a'.repeat(61) }, [KEYWORDS]],
    ['60 characters of keywords within blanks', { keywords: ` ${'a'.repeat(60)} ` }, []],
    ['60 wide characters', { keywords: '麵'.repeat(60) }, []],
    ['a tilde', { keywords: 'bread~' }, [KEYWORDS]],
    ['a line feed', { keywords: 'bread\nloaf' }, [KEYWORDS]],
    ['a carriage return at the end', { keywords: 'bread\r' }, [KEYWORDS]],
    ['no result', { result: 0 }, [RESULT]],
    ['a result that is not whole', { result: 3010.5 }, [RESULT]],
    ['a result that is not a number', { result: Number.NaN }, [RESULT]],
    ['the first Forge base item', { result: 41000 }, [FORGE]],
    ['a Forge base item', { result: 41010 }, [FORGE]],
    ['the last Forge base item', { result: 41022 }, [FORGE]],
    ['the items around the Forge base items', { result: 40999 }, []],
    ['the item after the Forge base items', { result: 41023 }, []],
    ['no parts', { parts: [] }, [PART_COUNT]],
    ['12 parts', { parts: partRows(12) }, []],
    ['13 parts', { parts: partRows(13) }, [PART_COUNT]],
    ['a quantity of 0', { parts: [part(3001, 0)] }, [PART]],
    ['a quantity of 10', { parts: [part(3001, 10)] }, []],
    ['a quantity of 11', { parts: [part(3001, 11)] }, [PART]],
    ['a quantity that is not whole', { parts: [part(3001, 1.5)] }, [PART]],
    ['a part row without an item', { parts: [part(0, 1)] }, [PART]],
    ['two part rows without items, which are not the same part', { parts: [part(0, 1), part(0, 1)] }, [PART]],
    ['one part in two rows', { parts: [part(3001, 2), part(3001, 1)] }, [PART_TWICE]],
    ['no tools', { tools: [] }, []],
    ['5 tools', { tools: toolRows(5) }, []],
    ['6 tools', { tools: toolRows(6) }, [TOOLS]],
    ['a tool row without an item', { tools: [tool(0)] }, [TOOLS]],
    ['one tool in two rows', { tools: [tool(3020), tool(3020)] }, [TOOLS]],
    ['a room of its own', { room: 3005 }, []],
    ['a room below 0', { room: -1 }, [ROOM]],
    ['a room that is not whole', { room: 2.5 }, [ROOM]],
    [
      'every rule broken, in order',
      {
        keywords: '',
        result: 41010,
        parts: [...partRows(12), part(3001, 11)],
        tools: [...toolRows(5), tool(3020)],
        room: -1,
      },
      [KEYWORDS, FORGE, PART_COUNT, PART, PART_TWICE, TOOLS, ROOM],
    ],
  ])('%s', (_, patch, messages) => {
    expect(checkAssembly(loafRecipe(patch))).toEqual(messages);
  });
});
