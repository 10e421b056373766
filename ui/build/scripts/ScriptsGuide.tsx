import { dgStarterScripts } from './dgStarterScripts';
import './scripts.css';

const examples = [
  {
    title: 'A room that answers a word',
    text: 'A room script on the command event with the word "touch": the room speaks to whoever typed it, and "return 1" stops the game from also treating the word as an ordinary command.',
    script: dgStarterScripts.roomCommand.text,
  },
  {
    title: 'A creature that greets',
    text: 'A mobile script on the greet event: the creature says hello to each player it sees arrive.',
    script: dgStarterScripts.mobileGreet.text,
  },
  {
    title: 'An item picked up',
    text: 'An object script on the get event: the room sees who lifted the item.',
    script: dgStarterScripts.objectGet.text,
  },
  {
    title: 'A greeting that depends on level',
    text: 'A greet script with a test: new adventurers hear one line, everyone else another.',
    script: dgStarterScripts.conditionalGreet.text,
  },
  {
    title: 'A creature that casts a spell',
    text: 'Set the casting level first, then cast on the player the script is about.',
    script: dgStarterScripts.spellBuff.text,
  },
];

const questions = [
  [
    'What are the host, the event and the attachment?',
    'The host is the kind of thing a script runs on: a room, a creature or an item. The event is what starts it, such as a player walking in. The attachment puts the script on one particular room, creature or item; a script runs only where it is attached.',
  ],
  [
    'What does the chance do?',
    'For events that can fire often, such as random or fight, the chance is the percentage of times the script actually runs. At 100 it runs every time.',
  ],
  [
    'Can I paste a script from somewhere else?',
    'Yes: open Advanced (code) and paste it into the script text. The checker marks lines the game would refuse before you save.',
  ],
  [
    'I saved it, so why does nothing happen?',
    'Saving keeps a draft only. The script must also be attached to something and turned on; "Save and turn on" does all three. Then be where the event happens: in the room, near the creature, holding the item.',
  ],
  [
    'What does Check syntax do?',
    'It sends the draft to the game and asks whether its blocks and commands are well formed. It does not run the script, so a mistake that only shows while it runs appears under runtime errors instead.',
  ],
  [
    'Can I undo a save?',
    'Undo brings back the last saved version of what you are editing. Every save also keeps the draft before it: restore one from the history, and turn it on again when you want players to get it.',
  ],
  [
    'Where can I try things safely?',
    'In a room of your own zone that players do not visit. A script that is off never runs, so you can save drafts freely and turn a script on only to test it.',
  ],
];

/**
 * "New to game scripts? Start here": a collapsed introduction above the scripts form, with the four steps of
 * making a script, worked examples with sample scripts, and answers to the common questions.
 */
export function ScriptsGuide() {
  return (
    <details className="scripts-guide">
      <summary>New to game scripts? Start here</summary>
      <p>
        Game scripts run inside the game itself, for every player: a room that answers a word, a creature that
        greets visitors, an item that reacts when picked up. They are not the client&apos;s own triggers,
        which run only on your computer and live under Scripts in the main toolbar.
      </p>
      <ol>
        <li>
          <strong>New script.</strong> Type a number in one of your zones, or leave it blank for the next free
          one, and choose New script. A prototype&apos;s &quot;New script for this room&quot; does the same
          for it.
        </li>
        <li>
          <strong>Guided cards.</strong> Pick when the script runs, who it is for, and what happens, in plain
          steps.
        </li>
        <li>
          <strong>Save and turn on.</strong> Choose the room, creature or item it runs on; one button saves
          the script, puts it there and turns it on. Try it in the game right away.
        </li>
        <li>
          <strong>Advanced.</strong> Advanced (code) shows the code the cards write and lets you write any
          script by hand, with every event and command the game offers.
        </li>
      </ol>
      <h4>Examples</h4>
      {examples.map((example) => (
        <figure key={example.title} className="scripts-guide__example">
          <figcaption>
            <strong>{example.title}.</strong> {example.text}
          </figcaption>
          <pre>{example.script}</pre>
        </figure>
      ))}
      <h4>Questions</h4>
      <dl>
        {questions.map(([question, answer]) => (
          <div key={question}>
            <dt>{question}</dt>
            <dd>{answer}</dd>
          </div>
        ))}
      </dl>
    </details>
  );
}
