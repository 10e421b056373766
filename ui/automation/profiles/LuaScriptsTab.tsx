import { useEffect, useRef, useState } from 'react';
import { useStore } from '../../components/useStore';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { maxScriptLength, type LuaScript, type Profile } from '../profileRecords';
import { scriptNameProblem, scriptTexts, withoutItem } from './profileEditing';
import type { ProfileChange, ScriptRunner } from './profileWindowProps';

const sampleCode = 'echo("Hello, " .. name)';
const newScriptValue = '';

interface Draft {
  readonly id?: string;
  readonly name: string;
  readonly code: string;
}

const draftOf = (script: LuaScript | undefined): Draft =>
  script ? { id: script.id, name: script.name, code: script.code } : { name: '', code: sampleCode };

/** A test run's state: its output lines, its status sentence, and how to stop it while it runs. */
interface TestRun {
  readonly output: readonly string[];
  readonly status: string;
  readonly stop?: () => void;
}

const idle: TestRun = { output: [], status: '' };

/** The profile's Lua scripts: write, save, delete, and test one with sample stats. */
export function LuaScriptsTab({
  profile,
  onProfile,
  runner,
}: {
  readonly profile: Profile;
  readonly onProfile: ProfileChange;
  readonly runner: ScriptRunner;
}) {
  const scripts = profile.scripts ?? [];
  const [draft, setDraft] = useState<Draft>(() => draftOf(scripts[0]));
  const [saved, setSaved] = useState('');
  const [test, setTest] = useState<TestRun>(idle);
  const [inputs, setInputs] = useState({ args: '', line: '', capture: '' });
  const [confirming, setConfirming] = useState(false);
  const running = useStore(runner, (source) => source.count());
  const stopTest = useRef<(() => void) | undefined>(undefined);
  useEffect(() => () => stopTest.current?.(), []);

  const stored = scripts.find((script) => script.id === draft.id);
  const others = scripts.filter((script) => script.id !== draft.id);
  const problem = scriptNameProblem(draft.name, others);
  const trimmed = draft.name.trim();
  const changed = !stored || stored.name !== draft.name || stored.code !== draft.code;
  const canSave = changed && trimmed !== '' && problem === undefined && draft.code.trim() !== '';

  const choose = (next: Draft) => {
    stopTest.current?.();
    stopTest.current = undefined;
    setTest(idle);
    setSaved('');
    setDraft(next);
  };

  const save = () => {
    const script: LuaScript = { id: draft.id ?? crypto.randomUUID(), name: trimmed, code: draft.code };
    onProfile((latest) => {
      const list = latest.scripts ?? [];
      const present = list.some((each) => each.id === script.id);
      return {
        ...latest,
        scripts: present ? list.map((each) => (each.id === script.id ? script : each)) : [...list, script],
      };
    });
    setDraft({ id: script.id, name: script.name, code: script.code });
    setSaved('Saved.');
  };

  const runTest = () => {
    const output: string[] = [];
    const show = (status: string, stop?: () => void) => setTest({ output: [...output], status, stop });
    const stop = runner.run(
      draft.code,
      {
        name: 'Test character',
        matches: [inputs.line, ...(inputs.capture !== '' ? [inputs.capture] : [])],
        args: inputs.args,
        values: { name: 'Test character', hp: 45, maxhp: 100, mana: 70, maxmana: 100 },
        send: (command) => {
          output.push(`Would send: ${command}`);
          show('Running test…', stopTest.current);
        },
        echo: (text) => {
          output.push(text);
          show('Running test…', stopTest.current);
        },
        cancelPending: () => undefined,
      },
      (result) => {
        stopTest.current = undefined;
        show(
          result.status === 'error'
            ? (result.message ?? '')
            : result.status === 'stopped'
              ? 'Test stopped.'
              : 'Test finished.',
        );
      },
    );
    if (!stop) return;
    stopTest.current = stop;
    show('Running test…', stop);
  };

  return (
    <div className="tab-body">
      <p className="hint">
        Scripts belong to this profile. Put a script in Everyone to share it across characters. Use #script
        name in an alias or key, or choose Run a saved Lua script in a trigger.
      </p>
      <div className="row">
        <label>
          Script{' '}
          <select
            aria-label="Saved Lua script"
            value={draft.id ?? newScriptValue}
            onChange={(event) => choose(draftOf(scripts.find((script) => script.id === event.target.value)))}
          >
            <option value={newScriptValue}>New script</option>
            {scripts.map((script) => (
              <option key={script.id} value={script.id}>
                {script.name}
              </option>
            ))}
          </select>
        </label>
        <button type="button" onClick={() => choose(draftOf(undefined))}>
          New script
        </button>
        {running > 0 && (
          <button type="button" className="danger" onClick={() => runner.stopAll()}>
            Stop all scripts ({running})
          </button>
        )}
      </div>
      <label className="row">
        Name{' '}
        <input
          type="text"
          aria-label="Script name"
          maxLength={40}
          aria-invalid={problem !== undefined}
          value={draft.name}
          onChange={(event) => setDraft({ ...draft, name: event.target.value })}
        />
      </label>
      {problem !== undefined && <p className="problem">{problem}</p>}
      {problem === undefined && stored && trimmed !== '' && trimmed !== stored.name && (
        <p className="hint">{scriptTexts.renamed}</p>
      )}
      <label className="stack">
        Lua code
        <textarea
          rows={12}
          className="code"
          aria-label="Script source"
          maxLength={maxScriptLength}
          value={draft.code}
          onChange={(event) => setDraft({ ...draft, code: event.target.value })}
        />
      </label>
      <div className="row">
        <button type="button" className="primary" disabled={!canSave} onClick={save}>
          Save script
        </button>
        {stored && (
          <>
            <button type="button" onClick={() => setConfirming(true)}>
              Delete script
            </button>
            <code>#script {stored.name}</code>
          </>
        )}
        {saved && <span role="status">{saved}</span>}
      </div>
      <section aria-label="Test script">
        <h3>Test script</h3>
        <p className="hint">
          Runs the code in the editor with sample stats. Game commands appear below as a preview.
        </p>
        <div className="row">
          {(
            [
              ['args', 'Arguments', 'Test arguments'],
              ['line', 'Matched line', 'Test matched line'],
              ['capture', 'First capture', 'Test first capture'],
            ] as const
          ).map(([key, label, name]) => (
            <label key={key} className="stack">
              {label}
              <input
                type="text"
                aria-label={name}
                maxLength={2048}
                value={inputs[key]}
                onChange={(event) => setInputs({ ...inputs, [key]: event.target.value })}
              />
            </label>
          ))}
        </div>
        <div className="row">
          <button
            type="button"
            disabled={test.stop !== undefined || draft.code.trim() === ''}
            onClick={runTest}
          >
            Test script
          </button>
          {test.stop && (
            <button type="button" onClick={test.stop}>
              Stop test
            </button>
          )}
          {test.status && <span role="status">{test.status}</span>}
        </div>
        <pre aria-label="Test output" className="test-output">
          {test.output.join('\n')}
        </pre>
      </section>
      {confirming && stored && (
        <ConfirmDialog
          title={`Delete ${stored.name}?`}
          yes="Delete script"
          danger
          onYes={() => {
            setConfirming(false);
            onProfile((latest) => ({ ...latest, scripts: withoutItem(latest.scripts ?? [], stored.id) }));
            choose(draftOf(undefined));
          }}
          onNo={() => setConfirming(false)}
        >
          <p>Calls to this script will need another script name.</p>
        </ConfirmDialog>
      )}
    </div>
  );
}
