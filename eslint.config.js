import js from '@eslint/js';
import boundaries from 'eslint-plugin-boundaries';
import { defineConfig, globalIgnores } from 'eslint/config';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

/** The folders of ui/ by floor, from the bottom; `app` is the page's entry beside them, on top. */
const floors = [
  ['common', 'styles'],
  ['host'],
  ['foundation'],
  ['components'],
  ['session'],
  ['character'],
  ['panels'],
  ['automation', 'media', 'map'],
  ['build'],
  ['guide'],
  ['shell'],
  ['app'],
];
const floorFolders = floors.flat().filter((folder) => folder !== 'app');

export default defineConfig([
  globalIgnores([
    'dist/',
    'build/',
    'build-demo/',
    'build-sanitize/',
    'node_modules/',
    'ui/generated/',
    'test-artifacts/',
  ]),
  js.configs.recommended,
  tseslint.configs.strict,
  {
    files: ['ui/**/*.{ts,tsx}'],
    extends: [reactHooks.configs.flat.recommended],
  },
  {
    // The page and the scripts the desktop host injects into it run in the web view.
    files: ['ui/**/*.{js,ts,tsx}', 'src/runtime/inject/**/*.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['ui/testing/**', 'sim/**', 'tests/**', 'app-context/**', '*.{js,mjs,ts}'],
    languageOptions: { globals: globals.node },
  },
  {
    // The web application's floors, from the bottom. A folder imports only from the floors below it, so no
    // runtime cycle can pass between folders either; folders that share a floor do not import each other.
    // Type-only imports follow the same rule. Tests sit on their module's floor and may also use the
    // test-support helpers in ui/testing, which nothing else may import.
    files: ['ui/**/*.{ts,tsx}'],
    plugins: { boundaries },
    settings: {
      'import/resolver': { node: { extensions: ['.ts', '.tsx', '.js', '.json'] } },
      'boundaries/elements': [
        { type: 'testing', pattern: 'ui/testing/**', mode: 'full' },
        ...floorFolders.flatMap((folder) => [
          { type: `${folder}-test`, pattern: `ui/${folder}/**/*.test.{ts,tsx}`, mode: 'full' },
          { type: folder, pattern: `ui/${folder}/**`, mode: 'full' },
        ]),
        { type: 'app-test', pattern: 'ui/*.test.{ts,tsx}', mode: 'full' },
        { type: 'app', pattern: 'ui/*.{ts,tsx}', mode: 'full' },
      ],
    },
    rules: {
      'boundaries/element-types': [
        'error',
        {
          default: 'disallow',
          message: '${file.type} sits below ${dependency.type}: import only from the floors beneath it',
          rules: [
            { from: 'testing', allow: ['*'] },
            ...floors.flatMap((floor, level) => {
              const below = floors.slice(0, level).flat();
              return floor.flatMap((folder) => [
                { from: folder, allow: [folder, ...below] },
                { from: `${folder}-test`, allow: [folder, ...below, 'testing'] },
              ]);
            }),
          ],
        },
      ],
    },
  },
  {
    rules: {
      '@typescript-eslint/no-explicit-any': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
]);
