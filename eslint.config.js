import js from '@eslint/js';
import { defineConfig, globalIgnores } from 'eslint/config';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

export default defineConfig([
  globalIgnores(['dist/', 'build/', 'node_modules/', 'ui/generated/', 'test-artifacts/']),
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
    rules: {
      '@typescript-eslint/no-explicit-any': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
]);
